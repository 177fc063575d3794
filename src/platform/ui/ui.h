// The UI layer in one include.
#pragma once

#include "platform/ui/desktop_pointer.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_pool.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/interactable.h"
#include "platform/ui/pointer.h"
#include "platform/ui/pressable_button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_input_field.h"
#include "platform/ui/text_label.h"
#include "platform/ui/toggle_group.h"
#include "platform/ui/vertical_layout_group.h"

// The data-binding layer in one include.
#pragma once

#include "platform/binding/data_change.h"
#include "platform/binding/data_consumer_command_dispatcher.h"
#include "platform/binding/data_consumer_go_base.h"
#include "platform/binding/data_consumer_text.h"
#include "platform/binding/data_controller_go_base.h"
#include "platform/binding/data_source.h"
#include "platform/binding/data_source_go_base.h"
#include "platform/binding/data_source_provider.h"
#include "platform/binding/field_table.h"
#include "platform/binding/key_path_object_store.h"
#include "platform/binding/ordered_map.h"
#include "platform/binding/value.h"
#include "platform/engine/trackable.h"

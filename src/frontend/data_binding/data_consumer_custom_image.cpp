/*
 * Once a component has been added, changes under the watched key path go straight to the image's
 * sprite. AddVariableKeyPathsForComponent has to run first, because it sets both the image to
 * write to and the listener that brings the values.
 */
#include "frontend/data_binding/data_consumer_custom_image.h"

#include "platform/engine/log.h"

namespace tevrin {

void DataConsumerCustomImage::AddVariableKeyPathsForComponent(engine::Component& component) {
    // Once per managed image: the last one becomes the image shown.
    iconImage = dynamic_cast<ui::Image*>(&component);
    AddKeyPathListener(keyPath);
}

binding::DataSource* DataConsumerCustomImage::GetBestDataSourceForKeyPath(
    const std::string& resolvedKeyPathPrefix, const std::string& localKeyPath,
    std::optional<std::string>& fullyResolvedKeyPath) {
    // Adds nothing to the base's choice, so fullyResolvedKeyPath is whatever the base leaves in
    // it.
    return DataConsumerCustomBase::GetBestDataSourceForKeyPath(resolvedKeyPathPrefix, localKeyPath,
                                                               fullyResolvedKeyPath);
}

void DataConsumerCustomImage::ProcessDataChanged(binding::DataSource& /*dataSource*/,
                                                 const std::string& resolvedKeyPath,
                                                 const std::string& localKeyPath, const binding::Value& value,
                                                 binding::DataChangeType /*dataChangeType*/) {
    // Changes for another local path leave the sprite as it is.
    if (localKeyPath != keyPath) {
        return;
    }
    // The empty value is logged but does not end the method, so set_sprite still runs.
    if (value.is_empty()) {
        engine::Log::error("Value should not be null for resolvedKeyPath " + resolvedKeyPath);
    }
    if (ui::Image* image = iconImage.get()) {
        // A value that is not a picture shows no picture either.
        image->set_sprite(value.as_object<ui::Sprite>());
    }
}

}  // namespace tevrin

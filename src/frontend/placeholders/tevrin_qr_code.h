// A QR code in the scene and the values of its scanning animation; it carries them and has no behaviour.
#pragma once

#include <string>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/renderer.h"

namespace tevrin {

class TevrinQRCode : public engine::MonoBehaviour {
  public:
    // Read by all; only the component itself sets them.
    float PhysicalSize() const { return _physicalSize; }
    const std::string& CodeText() const { return _codeText; }
    bool IsScanning() const { return _isScanning; }

    // Scene values.
    bool Scanned = false;
    bool Centered = false;
    engine::Vector2 tiling{0.0f, 0.0f};
    engine::Vector2 noiseTiling{0.0f, 0.0f};
    float scale = 0.0f;
    float initialScale = 3.0f;
    float sineTime = 0.0f;
    float cosineTime = 0.0f;
    float positionOffset = 2.5f;
    float scaleOffset = 100.0f;
    engine::Color ScanningColor;
    bool endAnimation = false;
    engine::Ref<engine::Renderer> _renderer;

  private:
    float _physicalSize = 0.0f;
    std::string _codeText;
    bool _isScanning = false;
};

}  // namespace tevrin

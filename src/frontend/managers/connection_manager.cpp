// The connection flow: parsing the address, recording it, building the session parameters, the hand-off
// and the return to the menu.
#include <fmt/format.h>

#include <exception>
#include <string>
#include <tuple>
#include <vector>

#include "frontend/alignment/alignment_manager.h"
#include "frontend/dialogs/dialog_handler.h"
#include "frontend/history/data_controller_history.h"
#include "frontend/history/data_source_history.h"
#include "frontend/history/date_time_extensions.h"
#include "frontend/managers/connection_manager.h"
#include "frontend/managers/ip_address_text.h"
#include "frontend/managers/panel_view_mode_manager.h"
#include "frontend/pages/active_page_handler.h"
#include "frontend/settings/data_controller_settings.h"
#include "frontend/settings/data_source_settings.h"
#include "platform/binding/value.h"
#include "platform/engine/log.h"
#include "platform/engine/player.h"
#include "runtime/client/core/tevrin_client_manager.h"
#include "runtime/client/core/tevrin_client_parameters.h"
#include "runtime/client/signaling/sample_signaling.h"

namespace tevrin {

ConnectionManager::ConnectionManager() = default;
ConnectionManager::~ConnectionManager() = default;

// Creates the first signaling object, so one is ready before any Connect, and subscribes to the
// session's end. Without a client manager there is nothing to subscribe to, and Connect refuses to
// run as well.
void ConnectionManager::Awake() {
    _signaling = std::make_shared<SampleSignaling>();
    if (_tevrinClientManager) {
        own(_tevrinClientManager->SwitchedFromNative.connect(
            [this] { _tevrinClientManager_SwitchedFromNative(); }));
    }
    own(_disconnectedDialogDismissed.connect([this] { ResetPanelAfterDisconnection(); }));
}

// The steps run in a fixed order: check the stores, parse and record the address, hand over the
// session parameters, reset passthrough, start. Each failure returns before StartConnection, so a
// session never starts with an unparsed address or without its parameters.
void ConnectionManager::Connect(const std::string& ipText) {
    if (!_settingsDataSource || !_tevrinClientManager) {
        engine::Log::error(
            "[ConnectionManager]: Cannot connect without the settings store and the client manager");
        return;
    }
    IpPortPair ipPortPair;
    if (!ParseIp(ipText, ipPortPair)) {
        ShowWarningDialog(INVALID_IP_HEADER, INVALID_IP_MESSAGE);
        return;
    }
    try {
        // ParseIp has already recorded the address at this point, so an exception here still
        // leaves the history and the last address updated.
        SetClientData();
    } catch (const std::exception& error) {
        // Without the native library no session can start: the user hears so as of a failed one.
        engine::Log::error(std::string("[ConnectionManager]: ") + error.what());
        ShowWarningDialog(UNABLE_TO_CONNECT_HEADER, UNABLE_TO_CONNECT_MESSAGE);
        return;
    }
    const std::uint32_t timeout =
        _settingsDataSource->GetValue(_settingsDataPath + ".ConnectionTimeout").to_uint32();
    StartPassthroughReset();
    _tevrinClientManager->StartConnection(ipPortPair.first, ipPortPair.second, timeout);
}

bool ConnectionManager::ParseIp(const std::string& ipText, IpPortPair& ipPortPair) {
    std::uint32_t port =
        _settingsDataSource->GetValue(_settingsDataPath + "." + _defaultPortDataPath).to_uint32();
    // Cleared first, so that a rejected text leaves an empty host and port 0 rather than the
    // caller's earlier values.
    ipPortPair = {std::string(), 0};

    std::string host = ipText;
    if (ipText.find(':') != std::string::npos) {
        const auto typed = SplitAddressAndPort(ipText);
        if (!typed) {
            return false;
        }
        std::tie(host, port) = *typed;
    }
    // A typed port, or a stored default port, that no session can use.
    if (!IsUsablePort(port)) {
        return false;
    }

    // What passes here, the session's parser takes: a dotted address, or a name that resolved to one.
    std::string resolved;
    if (!TryValidatingIPAddress(host, resolved)) {
        return false;
    }

    // The history and the last address keep the text as typed; the client gets the resolved address.
    HistoryEntry found;
    // A known server is matched on the host as typed together with the port, so the same host on
    // another port becomes a separate history entry.
    if (_historyDataSource && _historyDataSource->DoesServerExist(host, port, found)) {
        SetLastConnectedAddress(found->Address, found->Port);
        if (_historyDataController) {
            _historyDataController->TryingToConnectToServer(*found);
        }
        // For a dotted address the validation leaves the resolved text empty, and the address
        // itself is used. For a name, the client gets the address it resolved to while the history
        // keeps the name.
        ipPortPair = {resolved.empty() ? found->Address : resolved, found->Port};
        return true;
    }
    auto element = std::make_shared<HistoryElement>(host, port, DateTimeExtensions::NowAsTimestampNumber(), 0,
                                                    std::string());
    if (_historyDataController) {
        // The entry is added before TryingToConnectToServer is called for it below, so the
        // controller already has it in the history by then.
        _historyDataController->ProcessCommand("AddNewServer", binding::Value(element), nullptr);
    }
    SetLastConnectedAddress(element->Address, element->Port);
    ipPortPair = {resolved.empty() ? element->Address : resolved, element->Port};
    if (_historyDataController) {
        _historyDataController->TryingToConnectToServer(*element);
    }
    return true;
}

// The port is always written, even when the user left it out, so the stored text still leads to
// the same port after the default port setting changes.
void ConnectionManager::SetLastConnectedAddress(const std::string& address, std::uint32_t port) {
    _settingsDataSource->SetValue(_settingsDataPath + "." + _lastIPDataPath,
                                  fmt::format("{0}:{1}", address, port), true);
}

// Put together on every call, so a changed host takes effect with the next session's parameters.
std::string ConnectionManager::StunServerUrl() const {
    return fmt::format("stun:{}:{}", _stunServerHost, kStunServerPort);
}

void ConnectionManager::SetClientData() {
    const auto settings = _settingsDataSource->CurrentSettings();

    // Without an anchored alignment these defaults go out as they are: no anchor name, the origin
    // and no rotation.
    std::string anchorName;
    // The pose is sent as seven floats, position x, y, z and then rotation x, y, z, w. Mirroring z
    // negates the position's z and the rotation's x and y: position (1, 2, 3) becomes (1, 2, -3),
    // and a 90 degree turn about y, (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707), a turn of
    // -90 degrees.
    engine::Vector3 position{0.0f};
    engine::Quaternion rotation = engine::identity();
    if (const auto* alignment = engine::find_object_of_type<AlignmentManager>();
        alignment && alignment->IsAnchored()) {
        anchorName = alignment->AnchorName();
        position = alignment->OriginPosition;
        rotation = alignment->OriginRotation;
    }
    // The native player's frame has z mirrored against the engine's.
    std::vector<float> anchorPose{position.x,  position.y, -position.z, -rotation.x,
                                  -rotation.y, rotation.z, rotation.w};

    auto iceServers = std::make_shared<IceServerList>();
    iceServers->emplace_back(StunServerUrl(), std::string(), std::string());

    // The client receives the same signaling object that Signaling() returns, so both sides share
    // it for this session. The pose, anchor name and server list are moved out and must not be
    // used after this call.
    _tevrinClientManager->SetTevrinSettings(TevrinClientParameters(
        settings->ServerBandwidthKbps, settings->CodecPreference, settings->EnableLogging, _signaling,
        settings->DeviceName, settings->ColorSpaceOfClient, std::move(anchorPose), std::move(anchorName),
        _settingsDataSource->GetResolutionForDevice(settings->Resolution), settings->EnablePassthrough,
        std::move(iceServers)));
}

// Brings the menu back once the native session has ended: first page, panel following the user, a
// dialog naming the outcome, passthrough as set. Following lasts until the user presses OK, which
// runs ResetPanelAfterDisconnection.
void ConnectionManager::_tevrinClientManager_SwitchedFromNative() {
    if (_activePageHandler) {
        _activePageHandler->ActivatePage(0);
    }
    const auto settings = _settingsDataSource->CurrentSettings();
    if (_viewModeManager) {
        _viewModeManager->ToggleFollowingUser(settings->NearInteractionModeEnabled, true);
    }
    // Only a client that reports a failed connection gets the "unable to connect" text; a missing
    // client is reported as a plain disconnection.
    const TevrinClientBase* client = _tevrinClientManager ? _tevrinClientManager->Client() : nullptr;
    if (client != nullptr && client->HasConnectionFailed) {
        ShowWarningDialog(UNABLE_TO_CONNECT_HEADER, UNABLE_TO_CONNECT_MESSAGE);
    } else {
        ShowWarningDialog(DISCONNECTED_HEADER, DISCONNECTED_MESSAGE);
    }
    StartPassthroughReset();
    // Replaced after each session so that the next SetClientData hands over a fresh object instead
    // of the one the ended session used.
    _signaling = std::make_shared<SampleSignaling>();
}

void ConnectionManager::StartPassthroughReset() {
    // The setting is read when the coroutine is created, so a later change does not alter a reset
    // already under way. Without a settings controller nothing happens.
    if (_settingsDataController) {
        start_coroutine(_settingsDataController->ResetPassthrough(
            _settingsDataSource->CurrentSettings()->EnablePassthrough));
    }
}

// Runs after OK on any warning dialog, the invalid-address one included, not only after a lost
// session.
void ConnectionManager::ResetPanelAfterDisconnection() {
    const auto settings = _settingsDataSource->CurrentSettings();
    engine::Log::info("[ConnectionManager]:ResetPanelAfterDisconnection ");
    if (_viewModeManager) {
        _viewModeManager->ToggleFollowingUser(settings->NearInteractionModeEnabled, false);
    }
}

void ConnectionManager::ShowWarningDialog(const std::string& header, const std::string& message) {
    DialogHandler* handler = DialogHandler::Instance();
    ui::Dialog* dialog = handler != nullptr ? handler->Get() : nullptr;
    // Without a dialog there is no OK button, so neither dismissal event is raised for this
    // warning.
    if (dialog == nullptr) {
        engine::Log::warning("[ConnectionManager]: No dialog to show: " + header);
        return;
    }
    dialog->set_header(header);
    dialog->set_body(message);
    // The button handler can outlive this component, so it keeps a reference it can test instead
    // of a bare this; once the manager is gone, OK does nothing.
    const engine::Ref<ConnectionManager> self(this);
    dialog->set_neutral("OK", [self](const ui::DialogButtonEventArgs&) {
        if (ConnectionManager* manager = self.get()) {
            // The private event goes first, so outside listeners run after the panel has been
            // reset.
            manager->_disconnectedDialogDismissed.invoke();
            manager->DisconnectedDialogDismissed.invoke();
        }
    });
    dialog->show();
}

}  // namespace tevrin

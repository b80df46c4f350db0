/*
 * Turns profile requests into WM_PROFILE_COMMAND codes and back. wParam carries one of three kind
 * codes and lParam carries the index unchanged.
 */
#include "profiles/win/profile_request_message.h"

#include "platform/win/private_messages.h"

namespace ventrio {
namespace {

constexpr WPARAM kLoad = 0;
constexpr WPARAM kSave = 1;
constexpr WPARAM kSwitch = 2;

}  // namespace

void PostProfileRequest(HWND window, const ProfileRequest& request) {
    // Switch is the starting value, so a kind not listed below is posted as a switch.
    WPARAM kind = kSwitch;
    switch (request.kind) {
        case ProfileRequest::Kind::Import:
            kind = kLoad;
            break;
        case ProfileRequest::Kind::Export:
            kind = kSave;
            break;
        case ProfileRequest::Kind::Switch:
            break;
    }
    // The message is posted, not sent, so this returns before the window handles the request.
    PostMessageW(window, WM_PROFILE_COMMAND, kind, static_cast<LPARAM>(request.index));
}

std::optional<ProfileRequest> ProfileRequestOf(WPARAM wParam, LPARAM lParam) {
    // An unknown code gives nullopt rather than a guessed kind.
    switch (wParam) {
        case kLoad:
            return ProfileRequest{ProfileRequest::Kind::Import, static_cast<int64_t>(lParam)};
        case kSave:
            return ProfileRequest{ProfileRequest::Kind::Export, static_cast<int64_t>(lParam)};
        case kSwitch:
            return ProfileRequest{ProfileRequest::Kind::Switch, static_cast<int64_t>(lParam)};
        default:
            return std::nullopt;
    }
}

}  // namespace ventrio

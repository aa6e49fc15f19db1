// The Accessibility attribute and action names the system reads, writes and performs.
#pragma once

namespace wynfold::platform::ax {

// Spells the strings by which callers and backends name attributes, actions, roles and subroles,
// so that both sides agree to the letter. The constants are plain C strings: compared with a
// std::string_view they match by content, while two of these pointers compared directly would
// match by address.
inline constexpr const char* windows = "AXWindows";
inline constexpr const char* role = "AXRole";
inline constexpr const char* subrole = "AXSubrole";
inline constexpr const char* title = "AXTitle";
inline constexpr const char* identifier = "AXIdentifier";
inline constexpr const char* document = "AXDocument";
inline constexpr const char* minimized = "AXMinimized";
inline constexpr const char* position = "AXPosition";
inline constexpr const char* size = "AXSize";
inline constexpr const char* children = "AXChildren";
inline constexpr const char* displayID = "AXDisplayID";
inline constexpr const char* enabled = "AXEnabled";
inline constexpr const char* description = "AXDescription";
inline constexpr const char* help = "AXHelp";
inline constexpr const char* popupValue = "AXPopupValue";
inline constexpr const char* hasPopup = "AXHasPopup";

// Names to perform through performAction, not attributes to read.
inline constexpr const char* press = "AXPress";
inline constexpr const char* raise = "AXRaise";
inline constexpr const char* removeDesktop = "AXRemoveDesktop";

// Values that a read of the role or subrole can give, not names to ask for.
inline constexpr const char* windowRole = "AXWindow";
inline constexpr const char* standardWindowSubrole = "AXStandardWindow";
inline constexpr const char* dialogSubrole = "AXDialog";
inline constexpr const char* systemDialogSubrole = "AXSystemDialog";
inline constexpr const char* buttonRole = "AXButton";
inline constexpr const char* groupRole = "AXGroup";

} // namespace wynfold::platform::ax

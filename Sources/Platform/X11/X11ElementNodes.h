// How the backend names its Accessibility elements: the top byte of a node says what the
// element is, the rest which one (a process id, a window's XID, a part of the workspace overview,
// or the number of an object on the accessibility bus).
#pragma once

#include <cstdint>

namespace wynfold::platform::x11 {

enum class X11NodeKind : std::uint64_t {
    application = 1,
    window = 2,
    missionControl = 3,
    atspi = 4, // an element of another app's tree on the accessibility bus (ATSPITree)
};

constexpr std::uint64_t nodeTag(X11NodeKind kind) {
    return static_cast<std::uint64_t>(kind) << 56;
}
constexpr std::uint64_t makeNode(X11NodeKind kind, std::uint64_t value) {
    return nodeTag(kind) | value;
}
constexpr X11NodeKind nodeKind(std::uint64_t node) {
    return static_cast<X11NodeKind>(node >> 56);
}
constexpr std::uint64_t nodeValue(std::uint64_t node) {
    return node & ((std::uint64_t{1} << 56) - 1);
}

} // namespace wynfold::platform::x11

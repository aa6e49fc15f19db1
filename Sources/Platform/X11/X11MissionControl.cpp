/*
 * Gives each overview part a node on first request and keeps the pair in two maps, one for each
 * direction, which are filled and cleared together.
 */
#include "Platform/X11/X11MissionControl.h"

namespace wynfold::platform::x11 {

void X11MissionControl::close() {
    // nextNode_ is not reset, so a node kept from a closed overview does not name a part of the
    // next one.
    showing_ = false;
    nodes_.clear();
    parts_.clear();
}

std::uint64_t X11MissionControl::node(const MissionControlPart& part, std::uint64_t tag) {
    if (const auto found = nodes_.find(part); found != nodes_.end())
        return found->second;
    const std::uint64_t created = tag | nextNode_++;
    nodes_.emplace(part, created);
    parts_.emplace(created, part);
    return created;
}

std::optional<MissionControlPart> X11MissionControl::part(std::uint64_t node) const {
    const auto found = parts_.find(node);
    if (found == parts_.end())
        return std::nullopt;
    return found->second;
}

} // namespace wynfold::platform::x11

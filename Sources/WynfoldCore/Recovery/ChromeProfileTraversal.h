// The breadth-first walk of a browser window's Accessibility tree in search of its profile
// control, a few levels deep and a bounded number of nodes long, so that a page of any size
// costs the same. It can stop after any node and go on later; it is generic over the node so
// that it can be exercised without Accessibility.
#pragma once

#include "WynfoldCore/Recovery/ChromeProfileControl.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace wynfold {

template <class Node> class ChromeProfileTraversal {
public:
    // The children of a node this deep are never queued, so no queued node is deeper.
    static constexpr int deepestParent = 7;
    // Queued nodes in all, visited ones included.
    static constexpr std::size_t capacity = 160;

    struct Step {
        Node node;
        int depth = 0;          // 0 for the window, the parent's depth + 1 below
        bool inToolbar = false; // the node lies somewhere below a node whose role is a toolbar
    };

    explicit ChromeProfileTraversal(Node root)
        : queue_{Step{std::move(root), 0, false}} {}

    // The next node to look at, in breadth-first order; absent once every queued node was.
    std::optional<Step> next() {
        if (isComplete())
            return std::nullopt;
        return queue_[offset_++];
    }

    // Queues the children of `parent`, whose role is `role`, as far as the limits allow;
    // children beyond the capacity are dropped for good.
    void append(const std::vector<Node>& children, const Step& parent,
                std::optional<std::string_view> role) {
        if (parent.depth > deepestParent || ChromeProfileControl::skipsContents(role))
            return;
        const auto room = capacity - std::min(capacity, queue_.size());
        const bool inToolbar = parent.inToolbar || role == "AXToolbar";
        const auto taken = std::min(room, children.size());
        for (std::size_t index = 0; index < taken; ++index)
            queue_.push_back(Step{children[index], parent.depth + 1, inToolbar});
    }

    // Every queued node has been handed out.
    bool isComplete() const { return offset_ >= queue_.size(); }

private:
    std::vector<Step> queue_; // every node ever queued, visited ones too
    std::size_t offset_ = 0;  // index of the next node to hand out
};

} // namespace wynfold

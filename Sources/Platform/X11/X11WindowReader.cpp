/*
 * Turns X server replies into client window records, for new windows whole and for known ones part
 * by part. Both paths work in chunks: `ask` sends the requests of each window, `finish` then takes
 * the replies and fills the record, and `findFrames` climbs from the parents to the outer frames.
 * `ask` and `finish` share the constructor's property table, whose positions must match the
 * `WindowProperty` values. A window that vanishes between request and reply is left out of a first
 * reading and reported by an update.
 */
#include "Platform/X11/X11WindowReader.h"

#include <algorithm>
#include <limits>
#include <xcb/xcb_icccm.h>

namespace wynfold::platform::x11 {
namespace {

using PendingTree =
    PendingReply<xcb_query_tree_reply_t, xcb_query_tree_cookie_t, xcb_query_tree_reply>;

// A window manager nests a client this deep at most; deeper, the frame found is the last window
// looked at.
constexpr int frameDepthLimit = 8;

// A client window's properties, in the order of `X11WindowReader::properties_`.
enum WindowProperty : std::size_t {
    // These values index the property table and the replies alike: `desktopProperty` is 6, so the
    // seventh row must be _NET_WM_DESKTOP. A value inserted here without its row in the
    // constructor would shift each later property onto the wrong reply.
    netNameProperty,
    nameProperty,
    roleProperty,
    classProperty,
    typeProperty,
    transientForProperty,
    desktopProperty,
    stateProperty,
    extentsProperty,
    normalHintsProperty,
    strutPartialProperty,
    strutProperty,
    pidProperty,
};

// The window's own list decides the order, not the table: the first listed atom that is known
// wins. An unknown atom followed by the dock atom therefore gives `dock`.
X11WindowType windowType(const std::vector<std::uint32_t>& types, bool isTransient,
                         const xcb_ewmh_connection_t& ewmh) {
    const std::pair<xcb_atom_t, X11WindowType> known[] = {
        {ewmh._NET_WM_WINDOW_TYPE_NORMAL, X11WindowType::normal},
        {ewmh._NET_WM_WINDOW_TYPE_DIALOG, X11WindowType::dialog},
        {ewmh._NET_WM_WINDOW_TYPE_UTILITY, X11WindowType::utility},
        {ewmh._NET_WM_WINDOW_TYPE_TOOLBAR, X11WindowType::toolbar},
        {ewmh._NET_WM_WINDOW_TYPE_MENU, X11WindowType::menu},
        {ewmh._NET_WM_WINDOW_TYPE_SPLASH, X11WindowType::splash},
        {ewmh._NET_WM_WINDOW_TYPE_DOCK, X11WindowType::dock},
        {ewmh._NET_WM_WINDOW_TYPE_DESKTOP, X11WindowType::desktop},
    };
    for (const auto type : types)
        for (const auto& [atom, kind] : known)
            if (type == atom)
                return kind;
    // Types were given but none is known, which is kept apart from giving no type at all.
    if (!types.empty())
        return X11WindowType::other;
    // With no type set, a window that is transient for another is taken as a dialog, as EWMH asks.
    return isTransient ? X11WindowType::dialog : X11WindowType::normal;
}

void readState(X11ClientWindow& window, const std::vector<std::uint32_t>& states,
               const xcb_ewmh_connection_t& ewmh) {
    // The property lists only the states that are on, so the flags are cleared first; otherwise a
    // state that was left would stay set.
    window.isHidden = window.isFullscreen = window.isMaximized = false;
    for (const auto state : states) {
        window.isHidden = window.isHidden || state == ewmh._NET_WM_STATE_HIDDEN;
        window.isFullscreen = window.isFullscreen || state == ewmh._NET_WM_STATE_FULLSCREEN;
        // One direction is enough: a window maximized only vertically counts as maximized.
        window.isMaximized = window.isMaximized || state == ewmh._NET_WM_STATE_MAXIMIZED_VERT ||
                             state == ewmh._NET_WM_STATE_MAXIMIZED_HORZ;
    }
}

bool hasFixedSize(xcb_get_property_reply_t* reply) {
    xcb_size_hints_t hints{};
    // A property without values means no fixed size, and is turned away before the XCB helper
    // parses it.
    if (cardinals(reply).empty() || !xcb_icccm_get_wm_size_hints_from_reply(&hints, reply))
        return false;
    const std::uint32_t both = XCB_ICCCM_SIZE_HINT_P_MIN_SIZE | XCB_ICCCM_SIZE_HINT_P_MAX_SIZE;
    // The limits count only when the client flagged both as set. A minimum and maximum of 400 ×
    // 300 is a fixed size; a maximum of 400 × 600 with the same minimum is not, since the height
    // can still change.
    return (hints.flags & both) == both && hints.min_width > 0 && hints.min_height > 0 &&
           hints.min_width == hints.max_width && hints.min_height == hints.max_height;
}

std::optional<X11Strut> strutOf(const xcb_get_property_reply_t* partial,
                                const xcb_get_property_reply_t* plain, Size root) {
    // The partial strut wins when it has exactly its twelve values; with another count the plain
    // one is tried.
    if (const auto values = cardinals(partial); values.size() == 12)
        return X11Strut{values[0], values[1], values[2], values[3], values[4],  values[5],
                        values[6], values[7], values[8], values[9], values[10], values[11]};
    const auto values = cardinals(plain);
    if (values.size() != 4)
        return std::nullopt;
    // A plain strut has no start and end, so it is given the whole edge. On a 1920 × 1080 root, a
    // plain strut of 0, 0, 30, 0 reserves 30 pixels at the top from x 0 to 1919. The lower bound
    // of 0 keeps an empty root from turning -1 into an unsigned value.
    const auto lastX = static_cast<std::uint32_t>(std::max(root.width - 1, 0.0));
    const auto lastY = static_cast<std::uint32_t>(std::max(root.height - 1, 0.0));
    return X11Strut{values[0], values[1], values[2], values[3], 0, lastY,
                    0,         lastY,     0,         lastX,     0, lastX};
}

// Exactly left, right, top and bottom, each within what a screen could hold; anything else is
// not frame extents and counts as none.
void readExtents(X11ClientWindow& window, const xcb_get_property_reply_t* reply) {
    const auto sides = cardinals(reply);
    // The sides are taken all together or not at all: one value above 65535 sets all four to 0, as
    // does a list of another length.
    const bool valid = sides.size() == 4 && std::ranges::all_of(sides, [](std::uint32_t side) {
                           return side <= std::numeric_limits<std::uint16_t>::max();
                       });
    window.extentLeft = valid ? sides[0] : 0;
    window.extentRight = valid ? sides[1] : 0;
    window.extentTop = valid ? sides[2] : 0;
    window.extentBottom = valid ? sides[3] : 0;
}

// The client window's own rectangle on the root: the outer frame less the decorations.
Rect clientRect(const X11ClientWindow& window) {
    // The inverse of `setFrame` for the same extents, so a frame can be taken apart and rebuilt
    // around its client.
    const double left = window.extentLeft, right = window.extentRight;
    const double top = window.extentTop, bottom = window.extentBottom;
    return Rect::make(window.frame.origin.x + left, window.frame.origin.y + top,
                      window.frame.size.width - left - right,
                      window.frame.size.height - top - bottom);
}

// A client at (100, 130) of 800 × 600, with extents left 1, right 1, top 30 and bottom 1, gets a
// frame at (99, 100) of 802 × 631.
void setFrame(X11ClientWindow& window, const Rect& client) {
    const double left = window.extentLeft, right = window.extentRight;
    const double top = window.extentTop, bottom = window.extentBottom;
    window.frame = Rect::make(client.origin.x - left, client.origin.y - top,
                              client.size.width + left + right, client.size.height + top + bottom);
}

} // namespace

// The requests under way for one window, between `ask` and `finish`. An empty optional means that
// the reply was not asked for, which is different from a request that failed.
struct X11WindowReader::Asked {
    std::uint32_t id = 0;
    X11WindowParts parts;
    // Set for a first reading: all the properties are asked for whatever their part, and the
    // process id is filled in.
    bool whole = false;
    std::vector<std::optional<PendingProperty>> properties; // in the order of `properties_`
    std::optional<PendingGeometry> geometry;
    std::optional<PendingTranslation> origin;
    std::optional<PendingTree> tree;
    std::optional<PendingClientIDs> owner;
};

X11WindowReader::X11WindowReader(const X11Connection& connection)
    : connection_(connection) {
    const auto& ewmh = connection.ewmh();
    using Part = X11WindowPart;
    // In the order of `WindowProperty`.
    const std::vector<std::pair<X11PropertyRequest, std::optional<Part>>> table = {
        {{ewmh._NET_WM_NAME, PropertySize::text}, Part::title},
        {{XCB_ATOM_WM_NAME, PropertySize::text}, Part::title},
        {{connection.atoms().windowRole, PropertySize::text}, Part::role},
        {{XCB_ATOM_WM_CLASS, PropertySize::text}, Part::windowClass},
        {{ewmh._NET_WM_WINDOW_TYPE, PropertySize::atomList}, Part::type},
        {{XCB_ATOM_WM_TRANSIENT_FOR, PropertySize::values}, Part::type},
        {{ewmh._NET_WM_DESKTOP, PropertySize::values}, Part::workspace},
        {{ewmh._NET_WM_STATE, PropertySize::atomList}, Part::state},
        {{ewmh._NET_FRAME_EXTENTS, PropertySize::values}, Part::extents},
        {{XCB_ATOM_WM_NORMAL_HINTS, PropertySize::values}, Part::sizeHints},
        {{ewmh._NET_WM_STRUT_PARTIAL, PropertySize::values}, Part::strut},
        {{ewmh._NET_WM_STRUT, PropertySize::values}, Part::strut},
        // The process is asked once, when the window appears.
        {{ewmh._NET_WM_PID, PropertySize::values}, std::nullopt},
    };
    // Split into two lists of equal length, so that one index gives both a request and its part.
    for (const auto& [request, part] : table) {
        properties_.push_back(request);
        partOfProperty_.push_back(part);
    }
}

// Properties that are read as one value share a part: a change of WM_NAME or of _NET_WM_NAME gives
// `title`, and both are then read again.
std::optional<X11WindowPart> X11WindowReader::partOf(xcb_atom_t property) const {
    for (std::size_t index = 0; index < properties_.size(); ++index)
        if (properties_[index].atom == property)
            return partOfProperty_[index];
    return std::nullopt;
}

// Sends requests without waiting for their replies, so a caller can ask about a whole chunk before
// `finish` takes the first one.
X11WindowReader::Asked X11WindowReader::ask(std::uint32_t id, X11WindowParts parts, bool whole,
                                            bool watched) const {
    auto* c = connection_.get();
    // Asked once, before anything of the window is read, so that no change after its first
    // reading goes untold; the server keeps it for as long as the window lives.
    if (whole && !watched) {
        const std::uint32_t events[] = {XCB_EVENT_MASK_PROPERTY_CHANGE |
                                        XCB_EVENT_MASK_STRUCTURE_NOTIFY};
        xcb_change_window_attributes(c, id, XCB_CW_EVENT_MASK, events);
    }
    Asked asked{.id = id, .parts = parts, .whole = whole};
    // Every property has a slot, asked for or not, so that the `WindowProperty` values stay valid
    // as indexes in a partial reading.
    asked.properties.resize(properties_.size());
    for (std::size_t index = 0; index < properties_.size(); ++index) {
        const auto& part = partOfProperty_[index];
        // A property without a part, the process id, is asked for only in a whole reading.
        if (whole || (part && parts.has(*part)))
            asked.properties[index].emplace(
                connection_.property(id, properties_[index].atom, properties_[index].size));
    }
    // The geometry request gives a position relative to the parent, which may be a frame. The
    // client's corner (0, 0) is therefore translated to the root to get its place there, and only
    // the size is used from the geometry.
    if (parts.has(X11WindowPart::geometry)) {
        asked.geometry.emplace(c, xcb_get_geometry(c, id));
        asked.origin.emplace(c, xcb_translate_coordinates(c, id, connection_.root(), 0, 0));
    }
    if (parts.has(X11WindowPart::frameWindow))
        asked.tree.emplace(c, xcb_query_tree(c, id));
    // The owner is requested only in a whole reading, and even then there may be no request to
    // wait for.
    if (auto owner = whole ? requestOwner(connection_, id) : std::nullopt)
        asked.owner.emplace(std::move(*owner));
    return asked;
}

// Takes the replies to the requests it handles before it changes anything, so a false result
// leaves `window` untouched. The tree reply is left to the caller, which must check it too.
bool X11WindowReader::finish(Asked& asked, X11ClientWindow& window, Size rootSize) const {
    std::vector<XCBPointer<xcb_get_property_reply_t>> replies(properties_.size());
    bool gone = false;
    // A request about a window that is gone fails; a property the window lacks does not.
    for (std::size_t index = 0; index < properties_.size(); ++index)
        if (asked.properties[index]) {
            replies[index] = asked.properties[index]->take();
            gone = gone || !replies[index];
        }
    const auto geometry = asked.geometry ? asked.geometry->take() : nullptr;
    const auto origin = asked.origin ? asked.origin->take() : nullptr;
    // Size and place are used together, so losing either one counts as a window that is gone.
    gone = gone || (asked.geometry && (!geometry || !origin));
    if (gone)
        return false;

    const auto& ewmh = connection_.ewmh();
    const auto utf8 = ewmh.UTF8_STRING;
    const auto& parts = asked.parts;
    using Part = X11WindowPart;
    // Taken before the decorations change: a change of the extents alone moves the outer frame
    // around the same client.
    auto client = clientRect(window);
    // A window with neither name gets an empty title. Both replies are there whenever this part is
    // asked for, since the two properties share it.
    if (parts.has(Part::title))
        // _NET_WM_NAME is UTF-8 by definition; WM_NAME is in the encoding its type names.
        window.title =
            text(replies[netNameProperty].get(), utf8)
                .value_or(connection_.windowText(replies[nameProperty].get()).value_or(""));
    if (parts.has(Part::role))
        window.role = text(replies[roleProperty].get(), utf8);
    if (parts.has(Part::windowClass)) {
        // WM_CLASS holds the instance name and then the class name. Both are reset first, so that
        // a shorter or missing value does not leave an old name behind.
        const auto names = strings(replies[classProperty].get());
        window.instanceName.reset();
        window.className.reset();
        if (!names.empty())
            window.instanceName = names[0];
        if (names.size() > 1)
            window.className = names[1];
    }
    // Only the presence of WM_TRANSIENT_FOR matters here, not which window it names.
    if (parts.has(Part::type))
        window.type = windowType(cardinals(replies[typeProperty].get()),
                                 cardinal(replies[transientForProperty].get()).has_value(), ewmh);
    if (parts.has(Part::workspace))
        window.workspace = cardinal(replies[desktopProperty].get());
    if (parts.has(Part::state))
        readState(window, cardinals(replies[stateProperty].get()), ewmh);
    if (parts.has(Part::sizeHints))
        window.hasFixedSize = hasFixedSize(replies[normalHintsProperty].get());
    if (parts.has(Part::strut))
        window.strut =
            strutOf(replies[strutPartialProperty].get(), replies[strutProperty].get(), rootSize);
    if (parts.has(Part::extents))
        readExtents(window, replies[extentsProperty].get());
    // A fresh geometry replaces the rectangle worked out from the old frame. For a new window this
    // is what first gives it a place, as its record starts without one.
    if (geometry)
        client =
            Rect::make(static_cast<double>(origin->dst_x), static_cast<double>(origin->dst_y),
                       static_cast<double>(geometry->width), static_cast<double>(geometry->height));
    // Has to follow the reading of the extents. If the top extent drops from 30 to 0 while the
    // client stays at y 130, the frame's top moves from 100 to 130.
    setFrame(window, client);
    // A partial reading did not ask for the process, so the id already known is kept.
    if (asked.whole)
        window.pid = pidOf(asked.owner, replies[pidProperty].get());
    return true;
}

// Each pair is a window and its direct parent. All windows climb together, so a chunk costs one
// round trip per level, not one per window.
void X11WindowReader::findFrames(
    const std::vector<std::pair<X11ClientWindow*, std::uint32_t>>& parents) const {
    const auto root = connection_.root();
    // Each window's candidate, one level up per round trip, until it is a child of the root.
    std::vector<std::pair<X11ClientWindow*, std::uint32_t>> climbing;
    for (const auto& [window, parent] : parents) {
        // A client directly under the root has no frame, written as 0, and needs no request.
        window->frameWindow = parent == root ? 0 : parent;
        if (parent != root)
            climbing.emplace_back(window, parent);
    }
    auto* c = connection_.get();
    for (int depth = 0; depth < frameDepthLimit && !climbing.empty(); ++depth) {
        std::vector<PendingTree> trees;
        trees.reserve(climbing.size());
        // All the requests of a level go out before the first reply is taken below.
        for (const auto& [window, candidate] : climbing)
            trees.emplace_back(c, xcb_query_tree(c, candidate));
        std::vector<std::pair<X11ClientWindow*, std::uint32_t>> higher;
        for (std::size_t index = 0; index < climbing.size(); ++index) {
            const auto tree = trees[index].take();
            auto& [window, candidate] = climbing[index];
            // With parent 20 inside 30, and 30 under the root, the first round stores 20 and
            // climbs, and the second stores 30 and stops. If a reply fails, the last candidate
            // stays as the frame.
            window->frameWindow = candidate;
            if (tree && tree->parent != root && tree->parent != XCB_NONE)
                higher.emplace_back(window, tree->parent);
        }
        climbing = std::move(higher);
    }
}

std::vector<X11ClientWindow> X11WindowReader::read(const std::vector<std::uint32_t>& ids,
                                                   Size rootSize,
                                                   std::set<std::uint32_t>& watched) const {
    std::vector<X11ClientWindow> found;
    found.reserve(ids.size());
    // 600 ids are read as chunks of 256, 256 and 88, each finished with its frames before the next
    // is asked about.
    for (std::size_t done = 0; done < ids.size(); done += chunk) {
        const auto chunkEnd = std::min(done + chunk, ids.size());
        std::vector<Asked> batch;
        batch.reserve(chunkEnd - done);
        for (auto index = done; index < chunkEnd; ++index)
            batch.push_back(
                ask(ids[index], X11WindowParts::all(), true, watched.contains(ids[index])));
        // Windows that are gone are skipped, so a chunk's place in `found` can differ from its
        // place in `ids`: if 2 of the first 256 are gone, the second chunk starts at 254.
        const auto firstOfChunk = found.size();
        std::vector<std::uint32_t> parents;
        for (auto& asked : batch) {
            X11ClientWindow window{.id = asked.id};
            // The tree can be taken without a test because `X11WindowParts::all()` includes
            // `frameWindow`.
            auto tree = asked.tree->take();
            if (!finish(asked, window, rootSize) || !tree)
                continue; // the window went away meanwhile
            // Added only after a complete reading, so the set does not gather windows that
            // vanished.
            watched.insert(window.id);
            // Grows in step with `found`, which lets the loop below pair them by index.
            parents.push_back(tree->parent);
            found.push_back(std::move(window));
        }
        std::vector<std::pair<X11ClientWindow*, std::uint32_t>> framed;
        // The pointers are formed once the chunk is complete and used before the next one adds
        // windows, so growth of `found` cannot leave them dangling.
        for (std::size_t index = 0; index < parents.size(); ++index)
            framed.emplace_back(&found[firstOfChunk + index], parents[index]);
        findFrames(framed);
    }
    return found;
}

// The windows belong to the caller and are changed through the pointers in `updates`, which must
// stay valid during the call.
std::vector<std::uint32_t> X11WindowReader::update(const std::vector<X11WindowUpdate>& updates,
                                                   Size rootSize) const {
    std::vector<std::uint32_t> gone;
    for (std::size_t done = 0; done < updates.size(); done += chunk) {
        const auto chunkEnd = std::min(done + chunk, updates.size());
        std::vector<Asked> batch;
        batch.reserve(chunkEnd - done);
        // Not whole and already watched: neither the process nor the event mask is asked for
        // again.
        for (auto index = done; index < chunkEnd; ++index)
            batch.push_back(ask(updates[index].window->id, updates[index].parts, false, true));
        std::vector<std::pair<X11ClientWindow*, std::uint32_t>> framed;
        for (std::size_t index = 0; index < batch.size(); ++index) {
            auto& asked = batch[index];
            // The batch holds one entry for each update of the chunk, gone or not, so the same
            // index finds both.
            auto& window = *updates[done + index].window;
            auto tree = asked.tree ? asked.tree->take() : nullptr;
            // A window read again is left as it was when it is gone.
            auto copy = window;
            // The tree test is needed for an update of `frameWindow` alone, where `finish` has no
            // reply from which to tell that the window is gone.
            if (!finish(asked, copy, rootSize) || (asked.tree && !tree)) {
                gone.push_back(window.id);
                continue;
            }
            // A parent that is the frame already found needs no climb to the root.
            const bool sameFrame = tree && tree->parent == window.frameWindow;
            window = std::move(copy);
            // A parent that is the root differs from a stored 0, so it goes to `findFrames` too,
            // which sets 0 without a request. This also clears the frame of a window that has lost
            // it.
            if (tree && !sameFrame)
                framed.emplace_back(&window, tree->parent);
        }
        findFrames(framed);
    }
    return gone;
}

} // namespace wynfold::platform::x11

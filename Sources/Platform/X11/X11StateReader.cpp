/*
 * Builds an X11DesktopState out of the server's replies. The work is split in pairs: a request
 * function sends its requests and keeps the pending replies in a batch struct, and a finish
 * function takes those replies and turns them into values. `readRoot` runs the root's pair first,
 * because its answers decide which monitors and which check window the second batch asks about.
 * `read` then hands the root's window list to the window reader and works out the usable frames
 * again from the windows' struts. The smaller readings reuse the same helpers, so their results
 * can be compared with those of a full one.
 */
#include "Platform/X11/X11StateReader.h"

#include "Platform/X11/X11MonitorFacts.h"

#include <algorithm>
#include <set>
#include <xcb/randr.h>
#include <xcb/xinerama.h>

namespace wynfold::platform::x11 {
namespace {

using PendingMonitors = PendingReply<xcb_randr_get_monitors_reply_t,
                                     xcb_randr_get_monitors_cookie_t, xcb_randr_get_monitors_reply>;
using PendingHeads =
    PendingReply<xcb_xinerama_query_screens_reply_t, xcb_xinerama_query_screens_cookie_t,
                 xcb_xinerama_query_screens_reply>;
using PendingAtomName =
    PendingReply<xcb_get_atom_name_reply_t, xcb_get_atom_name_cookie_t, xcb_get_atom_name_reply>;
using PendingOutputInfo =
    PendingReply<xcb_randr_get_output_info_reply_t, xcb_randr_get_output_info_cookie_t,
                 xcb_randr_get_output_info_reply>;
using PendingOutputProperty =
    PendingReply<xcb_randr_get_output_property_reply_t, xcb_randr_get_output_property_cookie_t,
                 xcb_randr_get_output_property_reply>;

// MARK: the root batch

struct RawMonitor {
    Rect frame;
    bool isPrimary = false;
    xcb_atom_t name = XCB_ATOM_NONE;
    std::optional<xcb_randr_output_t> output; // the first output, for its connector and EDID
    // Empty for RandR's monitors, which are named by their atom; set where there is no atom to ask
    // about.
    std::string fallbackName;
};

// The root window's lists, in the order of `X11StateReader::rootLists_`.
enum RootList : std::size_t { stackingList, workspaceCount, currentWorkspace, desktopRecord };

// Picks the replies by their `RootList` position, so `lists` must come from a request made with
// `rootLists_` in that same order.
X11RootLists finishRootLists(std::vector<PendingProperty>& lists) {
    X11RootLists found;
    auto stacking = lists[stackingList].take();
    auto count = lists[workspaceCount].take();
    auto current = lists[currentWorkspace].take();
    auto record = lists[desktopRecord].take();
    const auto stackedUp = cardinals(stacking.get());
    // EWMH lists the windows bottom to top, while the state wants the front one first: {5, 9, 7}
    // becomes {7, 9, 5}.
    found.windows.assign(stackedUp.rbegin(), stackedUp.rend());
    // A missing count reads as 1 and a count of 0 is raised to 1, so there is at least one
    // workspace; a huge count is cut to the limit.
    found.workspaceCount = std::clamp(cardinal(count.get()).value_or(1), 1u, workspaceCountLimit);
    found.currentWorkspace = cardinal(current.get()).value_or(0);
    // An empty text never reaches the decoder; the record then stays absent.
    if (auto text = rawText(record.get()); !text.empty())
        found.record = X11DesktopRecord::decode(text);
    return found;
}

// The replies still owed for the first batch. `monitors` and `heads` stay absent when the server
// lacks the extension, which the functions that take them treat like a failed reply: no monitors
// found.
struct RootBatch {
    std::vector<PendingProperty> lists;
    PendingProperty check;
    PendingGeometry geometry;
    std::optional<PendingMonitors> monitors;
    std::optional<PendingHeads> heads;
};

RootBatch requestRoot(const X11Connection& connection,
                      const std::vector<X11PropertyRequest>& rootLists) {
    const auto root = connection.root();
    RootBatch batch{
        requestProperties(connection, root, rootLists),
        connection.property(root, connection.ewmh()._NET_SUPPORTING_WM_CHECK, PropertySize::values),
        {connection.get(), xcb_get_geometry(connection.get(), root)},
        std::nullopt,
        std::nullopt,
    };
    // The final 1 asks for active monitors only. `readMonitorLayout` passes the same value; if the
    // two differed, their layouts could differ with nothing changed on the server.
    if (connection.extensions().randrMonitors)
        batch.monitors.emplace(connection.get(), xcb_randr_get_monitors(connection.get(), root, 1));
    // Asked for even when RandR is asked too: whether the heads are needed is known only once
    // RandR's reply is in, and asking then would cost another round trip.
    if (connection.extensions().xinerama)
        batch.heads.emplace(connection.get(), xcb_xinerama_query_screens(connection.get()));
    return batch;
}

std::vector<RawMonitor> randrMonitors(std::optional<PendingMonitors>& pending) {
    std::vector<RawMonitor> found;
    auto reply = pending ? pending->take() : nullptr;
    if (!reply)
        return found;
    for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem;
         xcb_randr_monitor_info_next(&it)) {
        const auto* info = it.data;
        RawMonitor monitor{Rect::make(info->x, info->y, info->width, info->height),
                           info->primary != 0, info->name};
        // A monitor may have no output at all, so the first one is read only after the length is
        // checked.
        if (xcb_randr_monitor_info_outputs_length(info) > 0)
            monitor.output = xcb_randr_monitor_info_outputs(info)[0];
        found.push_back(monitor);
    }
    return found;
}

// Keeps the server's order, which matters because layouts are compared element by element. A
// monitor without an output is recorded with XCB_NONE.
X11MonitorLayout layoutOf(const std::vector<RawMonitor>& raw) {
    X11MonitorLayout layout;
    for (const auto& monitor : raw)
        layout.monitors.push_back(
            {monitor.frame, monitor.isPrimary, monitor.name, monitor.output.value_or(XCB_NONE)});
    return layout;
}

// Xinerama tells neither names nor a primary head, so the first head counts as primary and the
// names count from 1: index 0 gives "Display 1".
std::vector<RawMonitor> xineramaHeads(std::optional<PendingHeads>& pending) {
    std::vector<RawMonitor> found;
    auto reply = pending ? pending->take() : nullptr;
    if (!reply)
        return found;
    auto it = xcb_xinerama_query_screens_screen_info_iterator(reply.get());
    for (int index = 0; it.rem; xcb_xinerama_screen_info_next(&it), ++index)
        found.push_back(
            {Rect::make(it.data->x_org, it.data->y_org, it.data->width, it.data->height),
             index == 0, XCB_ATOM_NONE, std::nullopt, "Display " + std::to_string(index + 1)});
    return found;
}

// MARK: the second batch

struct MonitorBatch {
    RawMonitor raw;
    std::optional<PendingAtomName> name;
    std::optional<PendingOutputInfo> output;
    std::optional<PendingOutputProperty> edid;
};

// Asks only for what `raw` can name. A Xinerama head has neither atom nor output, so it sends
// nothing and is finished from its fallback name.
MonitorBatch requestMonitor(const X11Connection& connection, const RawMonitor& raw) {
    MonitorBatch batch{raw};
    if (raw.name != XCB_ATOM_NONE)
        batch.name.emplace(connection.get(), xcb_get_atom_name(connection.get(), raw.name));
    if (raw.output) {
        batch.output.emplace(connection.get(),
                             xcb_randr_get_output_info(connection.get(), *raw.output, 0));
        // The length is counted in four-byte units, so 256 allows up to 1024 bytes, or eight EDID
        // blocks of 128. The zeros after it leave the property in place and ask for its current
        // value, not a pending one.
        batch.edid.emplace(connection.get(),
                           xcb_randr_get_output_property(connection.get(), *raw.output,
                                                         connection.atoms().edid, XCB_ATOM_ANY, 0,
                                                         256, 0, 0));
    }
    return batch;
}

// The name comes from the atom, else the fallback, else the connector, else the screen number. A
// product name found in the EDID replaces it for display, but the uuid is made with the name as it
// was before that.
X11Monitor finishMonitor(MonitorBatch& batch, std::uint32_t screenNumber) {
    std::string name = batch.raw.fallbackName;
    if (auto reply = batch.name ? batch.name->take() : nullptr)
        name.assign(xcb_get_atom_name_name(reply.get()),
                    static_cast<std::size_t>(xcb_get_atom_name_name_length(reply.get())));
    std::string connector;
    if (auto reply = batch.output ? batch.output->take() : nullptr)
        connector.assign(
            reinterpret_cast<const char*>(xcb_randr_get_output_info_name(reply.get())),
            static_cast<std::size_t>(xcb_randr_get_output_info_name_length(reply.get())));
    std::vector<std::uint8_t> edid;
    // The length counts items, which are bytes only in format 8. In any other case the EDID stays
    // empty.
    if (auto reply = batch.edid ? batch.edid->take() : nullptr; reply && reply->format == 8) {
        const auto* bytes = xcb_randr_get_output_property_data(reply.get());
        edid.assign(bytes, bytes + xcb_randr_get_output_property_data_length(reply.get()));
    }
    if (name.empty())
        name = connector.empty() ? "Display " + std::to_string(screenNumber) : connector;
    return X11Monitor{
        .screenNumber = screenNumber,
        .name = edidProductName(edid).value_or(name),
        .uuid = monitorUUID(edid, name),
        .frame = batch.raw.frame,
        .usableFrame = batch.raw.frame,
        .isPrimary = batch.raw.isPrimary,
        .isBuiltIn = isBuiltInConnector(connector),
    };
}

struct ManagerBatch {
    std::uint32_t checkWindow;
    PendingProperty check, name, netPID;
    std::optional<PendingClientIDs> owner;
};

ManagerBatch requestManager(const X11Connection& connection, std::uint32_t checkWindow) {
    const auto& ewmh = connection.ewmh();
    // The check window goes when its window manager ends.
    const std::uint32_t events[] = {XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    // Selected before the properties are asked for, so an end of the manager after they are read
    // is still told. The mask replaces any this connection had set on that window.
    xcb_change_window_attributes(connection.get(), checkWindow, XCB_CW_EVENT_MASK, events);
    return ManagerBatch{
        checkWindow,
        connection.property(checkWindow, ewmh._NET_SUPPORTING_WM_CHECK, PropertySize::values),
        connection.property(checkWindow, ewmh._NET_WM_NAME, PropertySize::text),
        connection.property(checkWindow, ewmh._NET_WM_PID, PropertySize::values),
        requestOwner(connection, checkWindow)};
}

// The window manager, when its check window names itself as EWMH asks.
std::optional<X11WindowManager> finishManager(ManagerBatch& batch,
                                              const X11Connection& connection) {
    auto check = batch.check.take();
    // An absent value also counts as unequal. This catches a root property left behind by a
    // manager that ended: its window is gone, or the number now belongs to a window that does not
    // name itself.
    if (cardinal(check.get()) != batch.checkWindow)
        return std::nullopt;
    auto name = batch.name.take();
    auto netPID = batch.netPID.take();
    return X11WindowManager{batch.checkWindow, pidOf(batch.owner, netPID.get()),
                            text(name.get(), connection.ewmh().UTF8_STRING).value_or("")};
}

std::vector<X11Monitor> finishMonitors(std::vector<MonitorBatch>& batches) {
    std::vector<X11Monitor> monitors;
    std::set<std::string> uuids;
    for (std::size_t index = 0; index < batches.size(); ++index) {
        // Screen numbers count from 1 in the order of the batches, which is the server's order.
        auto monitor = finishMonitor(batches[index], static_cast<std::uint32_t>(index + 1));
        // Two monitors of one model without serial numbers share an EDID; their names differ.
        if (!uuids.insert(monitor.uuid).second) {
            monitor.uuid = monitorUUID({}, monitor.uuid + " " + monitor.name);
            uuids.insert(monitor.uuid);
        }
        monitors.push_back(std::move(monitor));
    }
    return monitors;
}

} // namespace

// Starts from each monitor's full frame, not from its last usable one, so it can be run again
// after any change of the windows and space held by a vanished strut comes back.
void applyStruts(X11DesktopState& state) {
    std::vector<X11Strut> struts;
    for (const auto& window : state.windows)
        if (window.strut)
            struts.push_back(*window.strut);
    for (auto& monitor : state.monitors)
        monitor.usableFrame = usableFrame(monitor.frame, state.rootSize, struts);
}

// Keeps a reference, so the connection must outlive the reader. The atoms are copied into
// `rootLists_` here; a new root property needs its entry at the same position here and in
// `RootList`.
X11StateReader::X11StateReader(const X11Connection& connection)
    : connection_(connection)
    , windows_(connection) {
    const auto& ewmh = connection.ewmh();
    // In the order of `RootList`.
    rootLists_ = {
        {ewmh._NET_CLIENT_LIST_STACKING, PropertySize::windowList},
        {ewmh._NET_NUMBER_OF_DESKTOPS, PropertySize::values},
        {ewmh._NET_CURRENT_DESKTOP, PropertySize::values},
        {connection.atoms().desktopRecord, PropertySize::desktopRecord},
    };
}

// The check window's property is not in this list, so a change of it answers false and has to be
// handled apart.
bool X11StateReader::readsRootList(xcb_atom_t property) const {
    return isAmong(rootLists_, property);
}

// Absent means only that the extension is missing; a failed reply gives an empty layout instead.
std::optional<X11MonitorLayout> X11StateReader::readMonitorLayout() const {
    if (!connection_.extensions().randrMonitors)
        return std::nullopt;
    std::optional<PendingMonitors> monitors;
    monitors.emplace(connection_.get(),
                     xcb_randr_get_monitors(connection_.get(), connection_.root(), 1));
    return layoutOf(randrMonitors(monitors));
}

X11RootLists X11StateReader::readRootLists() const {
    auto lists = requestProperties(connection_, connection_.root(), rootLists_);
    return finishRootLists(lists);
}

// For a one-off reading: the set is dropped afterwards, so the next call starts with no window
// marked as watched.
X11DesktopState X11StateReader::read() const {
    std::set<std::uint32_t> watched;
    return read(watched);
}

X11DesktopState X11StateReader::read(std::set<std::uint32_t>& watched) const {
    auto root = readRoot();
    // Then the windows, topmost first.
    root.state.windows = windows_.read(root.windows, root.state.rootSize, watched);
    // `readRoot` worked out the usable frames before there were windows, so they are done again
    // now that the struts are known.
    applyStruts(root.state);
    // The move is needed because `root.state` is a member, not a local variable; without it the
    // whole state would be copied.
    return std::move(root.state);
}

X11RootReading X11StateReader::readRoot() const {
    X11RootReading reading;
    auto& state = reading.state;
    auto root = requestRoot(connection_, rootLists_);
    auto lists = finishRootLists(root.lists);
    auto check = root.check.take();
    auto geometry = root.geometry.take();
    const Size rootSize =
        geometry ? Size{static_cast<double>(geometry->width), static_cast<double>(geometry->height)}
                 : Size{};
    state.rootSize = rootSize;
    std::vector<RawMonitor> raw = randrMonitors(root.monitors);
    // Taken before the fallbacks below fill `raw`, so that it holds RandR's monitors alone, as
    // `readMonitorLayout` gives them.
    reading.monitorLayout = layoutOf(raw);
    if (raw.empty())
        raw = xineramaHeads(root.heads);
    // The last resort makes the whole root one primary monitor, so the list is never empty: a root
    // of 1920 by 1080 gives "Display 1" with that frame.
    if (raw.empty())
        raw.push_back({Rect::make(0, 0, rootSize.width, rootSize.height), true, XCB_ATOM_NONE,
                       std::nullopt, "Display 1"});
    state.workspaceCount = lists.workspaceCount;
    state.currentWorkspace = lists.currentWorkspace;
    state.record = std::move(lists.record);
    reading.windows = std::move(lists.windows);

    // Second batch: everything that depends only on the root's answers.
    std::vector<MonitorBatch> monitorBatches;
    // All monitor requests, and the manager's below, go out before `finishMonitors` takes the
    // first reply. Finishing each monitor inside this loop would cost a round trip for each.
    for (const auto& monitor : raw)
        monitorBatches.push_back(requestMonitor(connection_, monitor));
    std::optional<ManagerBatch> manager;
    if (const auto checkWindow = cardinal(check.get()))
        manager.emplace(requestManager(connection_, *checkWindow));
    state.monitors = finishMonitors(monitorBatches);
    if (manager)
        state.windowManager = finishManager(*manager, connection_);
    // The state holds no windows yet, so no strut counts here; a caller that adds windows must
    // call `applyStruts` again.
    applyStruts(state);
    return reading;
}

} // namespace wynfold::platform::x11

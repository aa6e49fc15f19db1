#include "Platform/X11/X11StateReader.h"

#include "Platform/X11/X11MonitorFacts.h"

#include <algorithm>
#include <limits>
#include <set>
#include <xcb/randr.h>
#include <xcb/res.h>
#include <xcb/xcb_icccm.h>
#include <xcb/xinerama.h>

namespace wynfold::platform::x11 {
namespace {

// How many windows are asked about at once.
constexpr std::size_t windowChunk = 256;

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
using PendingTree =
    PendingReply<xcb_query_tree_reply_t, xcb_query_tree_cookie_t, xcb_query_tree_reply>;
using PendingClientIDs =
    PendingReply<xcb_res_query_client_ids_reply_t, xcb_res_query_client_ids_cookie_t,
                 xcb_res_query_client_ids_reply>;

// MARK: owners

std::optional<PendingClientIDs> requestOwner(const X11Connection& connection,
                                             std::uint32_t window) {
    if (!connection.extensions().clientIDs)
        return std::nullopt;
    xcb_res_client_id_spec_t clientID{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
    return PendingClientIDs(connection.get(),
                            xcb_res_query_client_ids(connection.get(), 1, &clientID));
}

std::optional<std::int32_t> ownerPID(std::optional<PendingClientIDs>& pending) {
    if (!pending)
        return std::nullopt;
    auto reply = pending->take();
    if (!reply)
        return std::nullopt;
    for (auto ids = xcb_res_query_client_ids_ids_iterator(reply.get()); ids.rem;
         xcb_res_client_id_value_next(&ids))
        if ((ids.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) &&
            xcb_res_client_id_value_value_length(ids.data) >= 1)
            return static_cast<std::int32_t>(*xcb_res_client_id_value_value(ids.data));
    return std::nullopt;
}

std::optional<std::int32_t> pidOf(std::optional<PendingClientIDs>& owner,
                                  const xcb_get_property_reply_t* netPID) {
    if (auto pid = ownerPID(owner))
        return pid;
    if (auto pid = cardinal(netPID); pid && *pid > 0)
        return static_cast<std::int32_t>(*pid);
    return std::nullopt;
}

// MARK: the root batch

struct RawMonitor {
    Rect frame;
    bool isPrimary = false;
    xcb_atom_t name = XCB_ATOM_NONE;
    std::optional<xcb_randr_output_t> output; // the first output, for its connector and EDID
    std::string fallbackName;
};

// Each asked for with its size, in the order of the table it comes from.
std::vector<PendingProperty> requestProperties(const X11Connection& connection,
                                               std::uint32_t window,
                                               const std::vector<X11PropertyRequest>& table) {
    std::vector<PendingProperty> pending;
    pending.reserve(table.size());
    for (const auto& request : table)
        pending.push_back(connection.property(window, request.atom, request.size));
    return pending;
}

bool isAmong(const std::vector<X11PropertyRequest>& table, xcb_atom_t atom) {
    return std::ranges::find(table, atom, &X11PropertyRequest::atom) != table.end();
}

// The root window's lists, in the order of `X11StateReader::rootLists_`.
enum RootList : std::size_t { stackingList, workspaceCount, currentWorkspace, desktopRecord };

X11RootLists finishRootLists(std::vector<PendingProperty>& lists) {
    X11RootLists found;
    auto stacking = lists[stackingList].take();
    auto count = lists[workspaceCount].take();
    auto current = lists[currentWorkspace].take();
    auto record = lists[desktopRecord].take();
    const auto stackedUp = cardinals(stacking.get());
    found.windows.assign(stackedUp.rbegin(), stackedUp.rend());
    found.workspaceCount = std::clamp(cardinal(count.get()).value_or(1), 1u, workspaceCountLimit);
    found.currentWorkspace = cardinal(current.get()).value_or(0);
    if (auto text = rawText(record.get()); !text.empty())
        found.record = X11DesktopRecord::decode(text);
    return found;
}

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
    if (connection.extensions().randrMonitors)
        batch.monitors.emplace(connection.get(), xcb_randr_get_monitors(connection.get(), root, 1));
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
        if (xcb_randr_monitor_info_outputs_length(info) > 0)
            monitor.output = xcb_randr_monitor_info_outputs(info)[0];
        found.push_back(monitor);
    }
    return found;
}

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

MonitorBatch requestMonitor(const X11Connection& connection, const RawMonitor& raw) {
    MonitorBatch batch{raw};
    if (raw.name != XCB_ATOM_NONE)
        batch.name.emplace(connection.get(), xcb_get_atom_name(connection.get(), raw.name));
    if (raw.output) {
        batch.output.emplace(connection.get(),
                             xcb_randr_get_output_info(connection.get(), *raw.output, 0));
        batch.edid.emplace(connection.get(),
                           xcb_randr_get_output_property(connection.get(), *raw.output,
                                                         connection.atoms().edid, XCB_ATOM_ANY, 0,
                                                         256, 0, 0));
    }
    return batch;
}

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

// A client window's properties, in the order of `X11StateReader::windowProperties_`.
enum WindowProperty : std::size_t {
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

struct WindowBatch {
    std::uint32_t id;
    std::vector<PendingProperty> properties;
    PendingGeometry geometry;
    PendingTranslation origin;
    PendingTree tree;
    std::optional<PendingClientIDs> owner;
};

WindowBatch requestWindow(const X11Connection& connection, std::uint32_t id, bool watched,
                          const std::vector<X11PropertyRequest>& properties) {
    auto* c = connection.get();
    // Asked once, before anything of the window is read, so that no change after its first
    // reading goes untold; the server keeps it for as long as the window lives.
    if (!watched) {
        const std::uint32_t events[] = {XCB_EVENT_MASK_PROPERTY_CHANGE |
                                        XCB_EVENT_MASK_STRUCTURE_NOTIFY};
        xcb_change_window_attributes(c, id, XCB_CW_EVENT_MASK, events);
    }
    return WindowBatch{
        id,
        requestProperties(connection, id, properties),
        {c, xcb_get_geometry(c, id)},
        {c, xcb_translate_coordinates(c, id, connection.root(), 0, 0)},
        {c, xcb_query_tree(c, id)},
        requestOwner(connection, id),
    };
}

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
    if (!types.empty())
        return X11WindowType::other;
    return isTransient ? X11WindowType::dialog : X11WindowType::normal;
}

void readState(X11ClientWindow& window, const std::vector<std::uint32_t>& states,
               const xcb_ewmh_connection_t& ewmh) {
    for (const auto state : states) {
        window.isHidden = window.isHidden || state == ewmh._NET_WM_STATE_HIDDEN;
        window.isFullscreen = window.isFullscreen || state == ewmh._NET_WM_STATE_FULLSCREEN;
        window.isMaximized = window.isMaximized || state == ewmh._NET_WM_STATE_MAXIMIZED_VERT ||
                             state == ewmh._NET_WM_STATE_MAXIMIZED_HORZ;
    }
}

bool hasFixedSize(xcb_get_property_reply_t* reply) {
    xcb_size_hints_t hints{};
    if (cardinals(reply).empty() || !xcb_icccm_get_wm_size_hints_from_reply(&hints, reply))
        return false;
    const std::uint32_t both = XCB_ICCCM_SIZE_HINT_P_MIN_SIZE | XCB_ICCCM_SIZE_HINT_P_MAX_SIZE;
    return (hints.flags & both) == both && hints.min_width > 0 && hints.min_height > 0 &&
           hints.min_width == hints.max_width && hints.min_height == hints.max_height;
}

std::optional<X11Strut> strutOf(const xcb_get_property_reply_t* partial,
                                const xcb_get_property_reply_t* plain, Size root) {
    if (const auto values = cardinals(partial); values.size() == 12)
        return X11Strut{values[0], values[1], values[2], values[3], values[4],  values[5],
                        values[6], values[7], values[8], values[9], values[10], values[11]};
    const auto values = cardinals(plain);
    if (values.size() != 4)
        return std::nullopt;
    const auto lastX = static_cast<std::uint32_t>(std::max(root.width - 1, 0.0));
    const auto lastY = static_cast<std::uint32_t>(std::max(root.height - 1, 0.0));
    return X11Strut{values[0], values[1], values[2], values[3], 0, lastY,
                    0,         lastY,     0,         lastX,     0, lastX};
}

std::optional<X11ClientWindow> finishWindow(WindowBatch& batch, const X11Connection& connection,
                                            Size root) {
    const auto& ewmh = connection.ewmh();
    auto geometry = batch.geometry.take();
    auto origin = batch.origin.take();
    if (!geometry || !origin)
        return std::nullopt; // the window went away meanwhile
    X11ClientWindow window{.id = batch.id};
    const auto utf8 = ewmh.UTF8_STRING;
    auto& properties = batch.properties;
    auto netName = properties[netNameProperty].take();
    auto name = properties[nameProperty].take();
    // _NET_WM_NAME is UTF-8 by definition; WM_NAME is in the encoding its type names.
    window.title =
        text(netName.get(), utf8).value_or(connection.windowText(name.get()).value_or(""));
    auto role = properties[roleProperty].take();
    window.role = text(role.get(), utf8);
    auto wmClass = properties[classProperty].take();
    if (const auto parts = strings(wmClass.get()); !parts.empty()) {
        window.instanceName = parts[0];
        if (parts.size() > 1)
            window.className = parts[1];
    }
    auto type = properties[typeProperty].take();
    auto transientFor = properties[transientForProperty].take();
    window.type = windowType(cardinals(type.get()), cardinal(transientFor.get()).has_value(), ewmh);
    auto desktop = properties[desktopProperty].take();
    window.workspace = cardinal(desktop.get());
    auto state = properties[stateProperty].take();
    readState(window, cardinals(state.get()), ewmh);
    auto normalHints = properties[normalHintsProperty].take();
    window.hasFixedSize = hasFixedSize(normalHints.get());
    auto extents = properties[extentsProperty].take();
    // Exactly left, right, top and bottom, each within what a screen could hold; anything else
    // is not frame extents and is left out.
    if (const auto sides = cardinals(extents.get());
        sides.size() == 4 && std::ranges::all_of(sides, [](std::uint32_t side) {
            return side <= std::numeric_limits<std::uint16_t>::max();
        })) {
        window.extentLeft = sides[0];
        window.extentRight = sides[1];
        window.extentTop = sides[2];
        window.extentBottom = sides[3];
    }
    window.frame =
        Rect::make(static_cast<double>(origin->dst_x) - window.extentLeft,
                   static_cast<double>(origin->dst_y) - window.extentTop,
                   static_cast<double>(geometry->width) + window.extentLeft + window.extentRight,
                   static_cast<double>(geometry->height) + window.extentTop + window.extentBottom);
    auto strutPartial = properties[strutPartialProperty].take();
    auto strut = properties[strutProperty].take();
    window.strut = strutOf(strutPartial.get(), strut.get(), root);
    auto netPID = properties[pidProperty].take();
    window.pid = pidOf(batch.owner, netPID.get());
    if (auto tree = batch.tree.take(); tree && tree->parent != connection.root())
        window.frameWindow = tree->parent;
    return window;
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

void applyStruts(X11DesktopState& state) {
    std::vector<X11Strut> struts;
    for (const auto& window : state.windows)
        if (window.strut)
            struts.push_back(*window.strut);
    for (auto& monitor : state.monitors)
        monitor.usableFrame = usableFrame(monitor.frame, state.rootSize, struts);
}

X11StateReader::X11StateReader(const X11Connection& connection)
    : connection_(connection) {
    const auto& ewmh = connection.ewmh();
    // In the order of `RootList`.
    rootLists_ = {
        {ewmh._NET_CLIENT_LIST_STACKING, PropertySize::windowList},
        {ewmh._NET_NUMBER_OF_DESKTOPS, PropertySize::values},
        {ewmh._NET_CURRENT_DESKTOP, PropertySize::values},
        {connection.atoms().desktopRecord, PropertySize::desktopRecord},
    };
    // In the order of `WindowProperty`.
    windowProperties_ = {
        {ewmh._NET_WM_NAME, PropertySize::text},
        {XCB_ATOM_WM_NAME, PropertySize::text},
        {connection.atoms().windowRole, PropertySize::text},
        {XCB_ATOM_WM_CLASS, PropertySize::text},
        {ewmh._NET_WM_WINDOW_TYPE, PropertySize::atomList},
        {XCB_ATOM_WM_TRANSIENT_FOR, PropertySize::values},
        {ewmh._NET_WM_DESKTOP, PropertySize::values},
        {ewmh._NET_WM_STATE, PropertySize::atomList},
        {ewmh._NET_FRAME_EXTENTS, PropertySize::values},
        {XCB_ATOM_WM_NORMAL_HINTS, PropertySize::values},
        {ewmh._NET_WM_STRUT_PARTIAL, PropertySize::values},
        {ewmh._NET_WM_STRUT, PropertySize::values},
        {ewmh._NET_WM_PID, PropertySize::values},
    };
}

bool X11StateReader::readsRootList(xcb_atom_t property) const {
    return isAmong(rootLists_, property);
}

bool X11StateReader::readsWindowProperty(xcb_atom_t property) const {
    return isAmong(windowProperties_, property);
}

std::vector<X11ClientWindow> X11StateReader::readWindows(const std::vector<std::uint32_t>& ids,
                                                         Size rootSize,
                                                         std::set<std::uint32_t>& watched) const {
    std::vector<X11ClientWindow> found;
    for (std::size_t done = 0; done < ids.size(); done += windowChunk) {
        const auto chunkEnd = std::min(done + windowChunk, ids.size());
        std::vector<WindowBatch> batches;
        for (auto index = done; index < chunkEnd; ++index)
            batches.push_back(requestWindow(connection_, ids[index], watched.contains(ids[index]),
                                            windowProperties_));
        for (auto& batch : batches)
            if (auto window = finishWindow(batch, connection_, rootSize)) {
                watched.insert(window->id);
                found.push_back(std::move(*window));
            }
    }
    return found;
}

X11RootLists X11StateReader::readRootLists() const {
    auto lists = requestProperties(connection_, connection_.root(), rootLists_);
    return finishRootLists(lists);
}

X11DesktopState X11StateReader::read() const {
    std::set<std::uint32_t> watched;
    return read(watched);
}

X11DesktopState X11StateReader::read(std::set<std::uint32_t>& watched) const {
    X11DesktopState state;
    auto root = requestRoot(connection_, rootLists_);
    auto lists = finishRootLists(root.lists);
    auto check = root.check.take();
    auto geometry = root.geometry.take();
    const Size rootSize =
        geometry ? Size{static_cast<double>(geometry->width), static_cast<double>(geometry->height)}
                 : Size{};
    state.rootSize = rootSize;
    std::vector<RawMonitor> raw = randrMonitors(root.monitors);
    if (raw.empty())
        raw = xineramaHeads(root.heads);
    if (raw.empty())
        raw.push_back({Rect::make(0, 0, rootSize.width, rootSize.height), true, XCB_ATOM_NONE,
                       std::nullopt, "Display 1"});
    state.workspaceCount = lists.workspaceCount;
    state.currentWorkspace = lists.currentWorkspace;
    state.record = std::move(lists.record);

    // Second batch: everything that depends only on the root's answers.
    std::vector<MonitorBatch> monitorBatches;
    for (const auto& monitor : raw)
        monitorBatches.push_back(requestMonitor(connection_, monitor));
    std::optional<ManagerBatch> manager;
    if (const auto checkWindow = cardinal(check.get()))
        manager.emplace(requestManager(connection_, *checkWindow));
    state.monitors = finishMonitors(monitorBatches);
    if (manager)
        state.windowManager = finishManager(*manager, connection_);

    // Then the windows, topmost first.
    state.windows = readWindows(lists.windows, rootSize, watched);
    applyStruts(state);
    return state;
}

} // namespace wynfold::platform::x11

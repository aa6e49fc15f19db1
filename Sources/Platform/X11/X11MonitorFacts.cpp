/*
 * Derives a monitor's facts from raw bytes, names and struts, without asking the server.
 * usableFrame turns each strut into bands along the root window's edges and moves the monitor's
 * edges inwards where a band overlaps it. The EDID functions take the bytes as given:
 * edidProductName checks the block before reading it, while monitorUUID uses the bytes whole.
 */
#include "Platform/X11/X11MonitorFacts.h"

#include "Platform/X11/NameBasedUUID.h"

#include <algorithm>
#include <array>

namespace wynfold::platform::x11 {
namespace {

// The namespace of monitor UUIDs, so that they never collide with other name-based UUIDs.
const UUID monitorNamespace(UUID::Bytes{0x7c, 0x41, 0x2e, 0x90, 0x5b, 0x3d, 0x4f, 0x1a, 0x8e, 0x62,
                                        0xd4, 0x0b, 0x95, 0x17, 0xa3, 0xc8});

constexpr std::array<std::uint8_t, 8> edidHeader{0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
constexpr std::size_t edidBlockSize = 128;
// Each descriptor is 18 bytes long, so the last ends at byte 126, within the block size that
// edidProductName checks first.
constexpr std::array<std::size_t, 4> descriptorOffsets{54, 72, 90, 108};
constexpr std::uint8_t productNameTag = 0xFC;

// A band reserved along one edge, in root coordinates, and the edge it shortens.
struct Band {
    Rect area;
    enum class Edge { left, right, top, bottom } edge;
};

// Both ends are inclusive: 0 to 1919 spans 1920 pixels. An end before its start gives 0, so the
// band has no area. The sum is done in double so that it cannot wrap.
double span(std::uint32_t start, std::uint32_t end) {
    return end >= start ? static_cast<double>(end) - start + 1 : 0;
}

std::vector<Band> bands(const X11Strut& strut, Size root) {
    std::vector<Band> found;
    if (strut.left > 0)
        found.push_back(
            {Rect::make(0, strut.leftStartY, strut.left, span(strut.leftStartY, strut.leftEndY)),
             Band::Edge::left});
    // Right and bottom struts are measured from the root window's edge, not the monitor's: 40
    // pixels on a root 3840 wide start at 3800.
    if (strut.right > 0)
        found.push_back({Rect::make(root.width - strut.right, strut.rightStartY, strut.right,
                                    span(strut.rightStartY, strut.rightEndY)),
                         Band::Edge::right});
    if (strut.top > 0)
        found.push_back(
            {Rect::make(strut.topStartX, 0, span(strut.topStartX, strut.topEndX), strut.top),
             Band::Edge::top});
    if (strut.bottom > 0)
        found.push_back({Rect::make(strut.bottomStartX, root.height - strut.bottom,
                                    span(strut.bottomStartX, strut.bottomEndX), strut.bottom),
                         Band::Edge::bottom});
    return found;
}

} // namespace

Rect usableFrame(const Rect& monitor, Size root, const std::vector<X11Strut>& struts) {
    double left = monitor.minX(), top = monitor.minY();
    double right = monitor.maxX(), bottom = monitor.maxY();
    for (const auto& strut : struts)
        for (const auto& band : bands(strut, root)) {
            // A strut may cross other monitors first: a left strut of 1960 takes only 40 pixels
            // from a monitor that starts at 1920.
            const Rect overlap = monitor.intersection(band.area);
            if (overlap.isEmpty())
                continue;
            switch (band.edge) {
            case Band::Edge::left:
                // The furthest band wins, so two docks on one edge do not add up.
                left = std::max(left, overlap.maxX());
                break;
            case Band::Edge::right:
                right = std::min(right, overlap.minX());
                break;
            case Band::Edge::top:
                top = std::max(top, overlap.maxY());
                break;
            case Band::Edge::bottom:
                bottom = std::min(bottom, overlap.minY());
                break;
            }
        }
    // When the bands leave no room, the whole monitor is returned rather than an empty or inverted
    // frame.
    if (right <= left || bottom <= top)
        return monitor;
    return Rect::make(left, top, right - left, bottom - top);
}

std::optional<std::string> edidProductName(std::span<const std::uint8_t> edid) {
    if (edid.size() < edidBlockSize ||
        !std::equal(edidHeader.begin(), edidHeader.end(), edid.begin()))
        return std::nullopt;
    for (const auto offset : descriptorOffsets) {
        const auto descriptor = edid.subspan(offset, 18);
        if (descriptor[0] != 0 || descriptor[1] != 0 || descriptor[3] != productNameTag)
            continue;
        std::string name;
        // The text takes up to 13 bytes from byte 5 and ends early at a line feed; padding after
        // it is trimmed below.
        for (std::size_t i = 5; i < descriptor.size() && descriptor[i] != 0x0A; ++i)
            name.push_back(static_cast<char>(descriptor[i]));
        while (!name.empty() && (name.back() == ' ' || name.back() == '\0'))
            name.pop_back();
        // A blank name does not end the search, as a later descriptor may hold one.
        if (!name.empty())
            return name;
    }
    return std::nullopt;
}

std::string monitorUUID(std::span<const std::uint8_t> edid, std::string_view name) {
    // The EDID need not pass edidProductName's checks; any bytes at all take precedence over the
    // name.
    if (!edid.empty())
        return nameBasedUUID(monitorNamespace, edid).uuidString();
    return nameBasedUUID(monitorNamespace, name).uuidString();
}

bool isBuiltInConnector(std::string_view connector) {
    // Connector names carry a number, as in eDP-1, so only the start is compared, and case
    // matters.
    for (std::string_view prefix : {"eDP", "LVDS", "DSI"})
        if (connector.starts_with(prefix))
            return true;
    return false;
}

} // namespace wynfold::platform::x11

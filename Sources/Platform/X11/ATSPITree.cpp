/*
 * Answers queries about other apps' elements by live calls on the accessibility bus.
 * windowChildren() walks from the registry to the apps of the window's process, gathers their
 * frames, lets chooseFrame() pick one and returns its children as nodes numbered by the element
 * table. attribute() turns such a number back into its object and asks that object again, since
 * attribute values are not cached. The helpers at the top check a reply's shape before reading it,
 * so an unexpected answer counts as absent.
 */
#include "Platform/X11/ATSPITree.h"

#include "Platform/Accessibility/AXNames.h"
#include "Platform/X11/ATSPIBus.h"
#include "Platform/X11/ATSPIFrameChoice.h"
#include "Platform/X11/ATSPIRegistration.h"
#include "Platform/X11/ATSPIRoles.h"
#include "Platform/X11/X11ElementNodes.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <map>

namespace wynfold::platform::x11 {
namespace {

const QString registryService = QStringLiteral("org.a11y.atspi.Registry");
const QString rootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
// The path an app gives for an object it cannot name.
const QString nullPath = QStringLiteral("/org/a11y/atspi/null");
const QString accessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");
const QString componentInterface = QStringLiteral("org.a11y.atspi.Component");
const QString dbusPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// Bits of an element's state set.
constexpr unsigned multiLineState = 17;
constexpr unsigned hasPopupState = 42;
// GetExtents in screen coordinates.
constexpr unsigned screenCoordinates = 0;

template <class T> AXResult<T> answer(T value) {
    return AXResult<T>{AXError::success, std::move(value)};
}

// Carries no value, so a caller can tell an error from a success with an empty list.
template <class T> AXResult<T> refusal(AXError error) {
    return AXResult<T>{error, std::nullopt};
}

// The reply's one argument as a structured value of this D-Bus signature; absent otherwise. An
// app may answer anything: nothing is read from a value of another shape.
std::optional<QDBusArgument> structured(const ATSPIBus::Reply& reply, const char* signature) {
    // Qt hands over structures and the arrays of them as an undecoded QDBusArgument, which the
    // callers then read field by field.
    if (reply.error != AXError::success || reply.arguments.size() != 1 ||
        reply.arguments.front().userType() != qMetaTypeId<QDBusArgument>())
        return std::nullopt;
    auto argument = reply.arguments.front().value<QDBusArgument>();
    // The whole signature must match, because the readers below extract by position without
    // further checks: extents sent as "(dddd)" stop here.
    if (argument.currentSignature() != QLatin1String(signature))
        return std::nullopt;
    return argument;
}

// Methods return a bare string, while a property comes wrapped in a variant; one wrapping is
// removed so that both read alike.
std::optional<QString> text(const ATSPIBus::Reply& reply) {
    if (reply.error != AXError::success || reply.arguments.size() != 1)
        return std::nullopt;
    auto value = reply.arguments.front();
    if (value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    if (value.userType() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

// Errors and malformed replies give an empty list too, so a caller that must tell failure from "no
// children" has to look at the reply's error itself.
std::vector<ATSPIReference> references(const ATSPIBus::Reply& reply) {
    std::vector<ATSPIReference> found;
    // The const matters here and in the other readers: QDBusArgument's const begin and end methods
    // read, while the non-const ones write.
    const auto argument = structured(reply, "a(so)");
    if (!argument)
        return found;
    argument->beginArray();
    while (!argument->atEnd()) {
        QString busName;
        QDBusObjectPath path;
        argument->beginStructure();
        *argument >> busName >> path;
        argument->endStructure();
        // Null objects are left out, so an app whose only child is the null object comes out as
        // having no children.
        if (path.path() != nullPath && !busName.isEmpty())
            found.push_back({busName.toStdString(), path.path().toStdString()});
    }
    argument->endArray();
    return found;
}

std::map<QString, QString> textMap(const ATSPIBus::Reply& reply) {
    std::map<QString, QString> found;
    const auto argument = structured(reply, "a{ss}");
    if (!argument)
        return found;
    argument->beginMap();
    while (!argument->atEnd()) {
        QString key, value;
        argument->beginMapEntry();
        *argument >> key >> value;
        argument->endMapEntry();
        // emplace() keeps the first value if a key is repeated.
        found.emplace(key, value);
    }
    argument->endMap();
    return found;
}

// The state set: a list of 32-bit words, state n in bit n % 32 of word n / 32.
std::optional<std::vector<unsigned>> stateWords(const ATSPIBus::Reply& reply) {
    if (reply.error != AXError::success || reply.arguments.size() != 1)
        return std::nullopt;
    std::vector<unsigned> words;
    const auto& value = reply.arguments.front();
    // Takes a list that is already decoded as it is; an undecoded argument goes on to the
    // signature check below.
    if (value.canConvert<QList<uint>>() && value.userType() != qMetaTypeId<QDBusArgument>()) {
        for (const auto word : value.value<QList<uint>>())
            words.push_back(word);
        return words;
    }
    const auto argument = structured(reply, "au");
    if (!argument)
        return std::nullopt;
    argument->beginArray();
    while (!argument->atEnd()) {
        uint word = 0;
        *argument >> word;
        words.push_back(word);
    }
    argument->endArray();
    // An empty list is a valid set with no state on, unlike the absent result for a failed or
    // malformed reply.
    return words;
}

bool hasState(const std::vector<unsigned>& words, unsigned state) {
    // State 42 is bit 10 of word 1, and state 17 is bit 17 of word 0. A list too short to hold the
    // state counts as the state being off, and the size test must come first to keep the index in
    // range.
    return state / 32 < words.size() && (words[state / 32] >> (state % 32) & 1u) != 0;
}

std::optional<Rect> extents(const ATSPIBus::Reply& reply) {
    const auto argument = structured(reply, "(iiii)");
    if (!argument)
        return std::nullopt;
    int x = 0, y = 0, width = 0, height = 0;
    argument->beginStructure();
    *argument >> x >> y >> width >> height;
    argument->endStructure();
    // Whole pixels convert to double exactly, which the equality test in chooseFrame() relies on.
    return Rect{Point{static_cast<double>(x), static_cast<double>(y)},
                Size{static_cast<double>(width), static_cast<double>(height)}};
}

// The client window inside the window manager's frame, where the app draws: the app places its
// frame element there.
Rect clientGeometry(const X11ClientWindow& window) {
    // A frame at (100, 50) of 800 by 600 with extents left 4, right 4, top 30 and bottom 4 gives a
    // client area at (104, 80) of 792 by 566. chooseFrame() compares for equality, so one pixel of
    // difference rules a frame out.
    const auto& frame = window.frame;
    return Rect{Point{frame.minX() + window.extentLeft, frame.minY() + window.extentTop},
                Size{frame.width() - window.extentLeft - window.extentRight,
                     frame.height() - window.extentTop - window.extentBottom}};
}

// The calls on one object of the bus.
struct BusObject {
    // Borrowed from the tree: a BusObject is made for one query and must not outlive the bus.
    ATSPIBus& bus;
    ATSPIReference reference;
    // Seconds for each call, not for the whole query; a query that makes several calls may take
    // several times this.
    double timeout;

    ATSPIBus::Reply call(const QString& interface, const char* method,
                         const QList<QVariant>& arguments = {}) const {
        return bus.call(QString::fromStdString(reference.busName),
                        QString::fromStdString(reference.path), interface,
                        QString::fromLatin1(method), arguments, timeout);
    }
    ATSPIBus::Reply property(const char* name) const {
        // Reads properties of the Accessible interface only; the answer is a variant, which text()
        // unwraps.
        return call(dbusPropertiesInterface, "Get",
                    {accessibleInterface, QString::fromLatin1(name)});
    }
};

} // namespace

// No connection is opened here; the bus connects when it is first used.
ATSPITree::ATSPITree(std::string sessionBusAddress)
    : bus_(std::make_unique<ATSPIBus>(std::move(sessionBusAddress))) {}

// Defined here because the header only declares ATSPIBus, and unique_ptr needs the complete type
// to delete it.
ATSPITree::~ATSPITree() = default;

void ATSPITree::enableAccessibility() {
    // The moment is recorded only if the request went out, since staysUnregistered() measures
    // process starts against it.
    if (bus_->enableAccessibility())
        accessibilityEnabled_ = Date::now();
}

// The table gives a known object its old number, so reading the same children twice yields equal
// handles. The pid is the caller's and is not checked against the references.
AXElementList ATSPITree::elements(const std::vector<ATSPIReference>& references, std::int32_t pid) {
    AXElementList found;
    for (const auto& reference : references)
        found.emplace_back(makeNode(X11NodeKind::atspi, table_.number(reference)), pid);
    return found;
}

AXResult<AXValue> ATSPITree::windowChildren(const X11ClientWindow& window,
                                            std::optional<Date> processStarted, double timeout) {
    // Without a process id or a bus the answer is a success with no children, not an error. This
    // check also makes the later uses of *window.pid valid.
    if (!window.pid || !bus_->isAvailable(timeout))
        return answer<AXValue>(AXElementList{});
    const BusObject registry{
        *bus_, {registryService.toStdString(), rootPath.toStdString()}, timeout};
    // The children of the registry's root are the root elements of the registered apps.
    const auto apps = registry.call(accessibleInterface, "GetChildren");
    if (apps.error != AXError::success)
        return refusal<AXValue>(apps.error);
    std::vector<ATSPIFrame> frames;
    // An app that did not answer may hold the window: then the window's children are not
    // known, which is not the same as having none.
    std::optional<AXError> unanswered;
    // Whether the window's process is on the bus; unknown while the process of an app on it is.
    bool registered = false;
    bool ownerUnknown = false;
    for (const auto& app : references(apps)) {
        const auto pid = bus_->processID(QString::fromStdString(app.busName), timeout);
        // An absent pid differs from the window's, so that app is skipped, but it might have been
        // the window's own. One such app is enough to keep the verdict "will not register" from
        // being given below.
        ownerUnknown = ownerUnknown || !pid;
        if (pid != window.pid)
            continue;
        // The loop goes on after a match, so if a process has several connections on the bus, the
        // frames of all of them are gathered.
        registered = true;
        const auto appChildren =
            BusObject{*bus_, app, timeout}.call(accessibleInterface, "GetChildren");
        // Only a timeout is remembered; after another error the app simply adds no frames.
        if (appChildren.error == AXError::cannotComplete)
            unanswered = appChildren.error;
        for (const auto& child : references(appChildren)) {
            const BusObject object{*bus_, child, timeout};
            // An unreadable role is absent and so unequal to "frame", which skips the child.
            if (text(object.call(accessibleInterface, "GetRoleName")) != QLatin1String("frame"))
                continue;
            // A frame with unreadable extents is still listed, but chooseFrame() cannot match it;
            // an unreadable name becomes empty.
            frames.push_back(
                {child, extents(object.call(componentInterface, "GetExtents", {screenCoordinates})),
                 text(object.property("Name")).value_or(QString()).toStdString()});
        }
    }
    // An app that started 5 s before accessibility came on answers notImplemented here. One that
    // started 20 s after it, or whose start is unknown, goes on and gets an empty list, so the
    // caller may ask again later.
    if (!registered && !ownerUnknown &&
        atspiRegistration::staysUnregistered(processStarted, accessibilityEnabled_, Date::now()))
        return refusal<AXValue>(AXError::notImplemented);
    const auto frame = chooseFrame(frames, clientGeometry(window), window.title);
    // A frame that was found counts even if another connection of the process timed out; the
    // timeout matters only when there is no match.
    if (!frame && unanswered)
        return refusal<AXValue>(*unanswered);
    if (!frame)
        return answer<AXValue>(AXElementList{});
    // Chromium exposes the views below a frame only once something reads an attribute set of
    // its tree, which tells it that an assistive technology is at work; until then the frame's
    // one child is the null object.
    const BusObject windowFrame{*bus_, *frame, timeout};
    // The reply is not looked at, so an app that refuses this call is still asked for its
    // children. The call must stay ahead of GetChildren.
    windowFrame.call(accessibleInterface, "GetAttributes");
    // If the frame still has only the null object, references() drops it and the result is an
    // empty list.
    const auto children = windowFrame.call(accessibleInterface, "GetChildren");
    if (children.error != AXError::success)
        return refusal<AXValue>(children.error);
    return answer<AXValue>(elements(references(children), *window.pid));
}

AXResult<AXValue> ATSPITree::attribute(std::uint64_t nodeValue, std::int32_t pid,
                                       std::string_view attribute, double timeout) {
    // The table forgets its numbers when it starts over, so a handle from before then ends here as
    // an invalid element, whatever attribute is asked for.
    const auto reference = table_.reference(nodeValue);
    if (!reference)
        return refusal<AXValue>(AXError::invalidUIElement);
    const BusObject object{*bus_, *reference, timeout};
    // A call that succeeded without giving a string means noValue; otherwise the bus error is
    // passed on.
    const auto textOf = [](const ATSPIBus::Reply& reply) {
        const auto found = text(reply);
        return found ? answer<AXValue>(found->toStdString())
                     : refusal<AXValue>(reply.error == AXError::success ? AXError::noValue
                                                                        : reply.error);
    };
    // Fetches the object's whole attribute set for one entry; a missing key is noValue, not an
    // error of the call.
    const auto objectAttribute = [&](const char* name) {
        const auto reply = object.call(accessibleInterface, "GetAttributes");
        if (reply.error != AXError::success)
            return refusal<AXValue>(reply.error);
        const auto attributes = textMap(reply);
        const auto found = attributes.find(QString::fromLatin1(name));
        return found == attributes.end() ? refusal<AXValue>(AXError::noValue)
                                         : answer<AXValue>(found->second.toStdString());
    };

    if (attribute == ax::role) {
        const auto roleName = object.call(accessibleInterface, "GetRoleName");
        const auto name = text(roleName);
        // The reply is kept beside the text so that textOf() can say why there is none.
        if (!name)
            return textOf(roleName);
        bool multiLine = false;
        // Costs a second bus call, so it is made only for roles that need it. If the state cannot
        // be read the element counts as single-line: "entry" then gives "AXTextField".
        if (atspi::roleDependsOnLines(name->toStdString())) {
            const auto states = stateWords(object.call(accessibleInterface, "GetState"));
            multiLine = states && hasState(*states, multiLineState);
        }
        return answer<AXValue>(atspi::platformRole(name->toStdString(), multiLine));
    }
    if (attribute == ax::identifier)
        return objectAttribute("class");
    if (attribute == ax::popupValue)
        return objectAttribute("haspopup");
    if (attribute == ax::hasPopup) {
        const auto reply = object.call(accessibleInterface, "GetState");
        const auto states = stateWords(reply);
        // Unlike the multi-line test above, an unreadable state is reported here, as "no pop-up"
        // would be a wrong answer to this question.
        if (!states)
            return refusal<AXValue>(reply.error == AXError::success ? AXError::noValue
                                                                    : reply.error);
        return answer<AXValue>(hasState(*states, hasPopupState));
    }
    if (attribute == ax::title)
        return textOf(object.property("Name"));
    if (attribute == ax::description)
        return textOf(object.property("Description"));
    if (attribute == ax::children) {
        const auto reply = object.call(accessibleInterface, "GetChildren");
        // Must be checked before references(), which would turn a failed call into an empty list
        // of children.
        if (reply.error != AXError::success)
            return refusal<AXValue>(reply.error);
        // Children take over the pid of the element they were read from.
        return answer<AXValue>(elements(references(reply), pid));
    }
    // Reached without a call to the app, as the attribute name matched none of the cases above.
    return refusal<AXValue>(AXError::attributeUnsupported);
}

} // namespace wynfold::platform::x11

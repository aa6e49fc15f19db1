/*
 * Fills a simulated world with screens, apps and windows, each window carrying an icon drawn here,
 * and then keeps its virtual clock in step with real time. The world is complete before the timer
 * starts, so no tick meets it half built. Ticks come from the Qt event loop: while that loop does
 * not run, simulated time stands still, and the next tick makes up the whole gap at once.
 */
#include "WynfoldUI/Entry/SimulatedDemoDesktop.h"

#include <QFont>
#include <QImage>
#include <QPainter>

namespace wynfold::ui {
namespace {

// A demo app's window icon: its initial on a rounded square of its colour, as a window of a
// real app carries one.
platform::WindowIconImage demoIcon(QColor color, const QString& initial) {
    constexpr int side = 64;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; the fill also leaves the corners around the square
    // clear.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    // A margin of 4 on each side leaves a square of 56, from 4 to 60.
    painter.drawRoundedRect(QRectF(4, 4, side - 8, side - 8), 14, 14);
    QFont font;
    font.setPixelSize(30);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, side, side), Qt::AlignCenter, initial);
    painter.end();
    // Painting is done in premultiplied colours, the icon gets straight ones: half-transparent
    // white goes from 0x80808080 to 0x80FFFFFF.
    const auto straight = image.convertToFormat(QImage::Format_ARGB32);
    platform::WindowIconImage icon{.width = side, .height = side};
    // Rows are appended from top to bottom, which makes 64 × 64 = 4096 pixels without gaps.
    for (int y = 0; y < side; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(straight.constScanLine(y));
        icon.pixels.insert(icon.pixels.end(), row, row + side);
    }
    return icon;
}

// Opens the app's windows with its icon.
std::function<void(platform::simulated::SimulatedWindow&)> withIcon(QColor color,
                                                                    const QString& initial) {
    // The icon is drawn once, when the function is made; every window it configures gets a copy.
    return [icon = demoIcon(color, initial)](platform::simulated::SimulatedWindow& window) {
        window.icon = icon;
    };
}

} // namespace

SimulatedDemoDesktop::SimulatedDemoDesktop()
    : world_(std::make_unique<platform::simulated::SimulatedWorld>(Date::now())) {
    auto& world = *world_;
    world.screen("Built-in Display", Rect::make(0, 0, 1512, 982), 3,
                 platform::simulated::ScreenKind::builtIn);
    // Begins at x = 1512, where the first screen ends. Frames share one coordinate space, so
    // "plan.md" at x = 1600 stands 88 from this screen's left edge.
    world.screen("Wide Monitor", Rect::make(1512, 0, 2560, 1440), 2);
    world.app("org.example.Editor", "Editor");
    world.app("org.example.Terminal", "Terminal");
    world.app("org.example.Browser", "Browser");
    world.app("org.example.Mail", "Mail");
    // QColor takes a QRgb as opaque whatever its alpha byte, so the colours are written without
    // one.
    const auto editor = withIcon(QColor(QRgb(0x3D7BD9)), "E");
    const auto terminal = withIcon(QColor(QRgb(0x2F3437)), ">");
    const auto browser = withIcon(QColor(QRgb(0xD9822B)), "B");
    const auto mail = withIcon(QColor(QRgb(0x3AA676)), "M");
    // The Setups screenshots move windows by title ("notes.md", "Terminal", "Inbox"), so a title
    // changed here has to change there too.
    world.window("org.example.Editor",
                 {.title = "notes.md", .frame = Rect::make(60, 60, 900, 700), .configure = editor});
    world.window("org.example.Editor", {.title = "plan.md",
                                        .frame = Rect::make(1600, 80, 1100, 900),
                                        .screen = 1,
                                        .configure = editor});
    world.window("org.example.Terminal", {.title = "Terminal",
                                          .frame = Rect::make(700, 300, 760, 480),
                                          .desktop = 2,
                                          .configure = terminal});
    world.window("org.example.Browser", {.title = "Start page",
                                         .frame = Rect::make(1800, 120, 1400, 1000),
                                         .screen = 1,
                                         .desktop = 2,
                                         .configure = browser});
    world.window("org.example.Mail", {.title = "Inbox",
                                      .frame = Rect::make(120, 90, 1100, 760),
                                      .desktop = 3,
                                      .configure = mail});

    elapsed_.start();
    ticks_.setInterval(20);
    connect(&ticks_, &QTimer::timeout, this, &SimulatedDemoDesktop::tick);
    ticks_.start();
}

void SimulatedDemoDesktop::tick() {
    const platform::Duration now(elapsed_.nsecsElapsed());
    // Moves on by the measured difference, not by the timer's interval, so late ticks add no
    // drift: ticks at 20 ms and 45 ms advance the clock by 20 and then 25.
    world_->clock.advance(now - passed_);
    passed_ = now;
}

} // namespace wynfold::ui

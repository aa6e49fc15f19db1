// Draws the app's SVG icon into a square PNG: wynfold-render-icon <icon.svg> <pixels> <out.png>.
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>

// Paints an SVG over a transparent square image and writes it as a PNG. A wrong argument count, an
// invalid SVG, a size that is not positive or a failed save ends in a failure status.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <icon.svg> <pixels> <out.png>\n", argv[0]);
        return EXIT_FAILURE;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    // Text that is not a number becomes 0 here, so the check below refuses "abc" just as it
    // refuses 0.
    const int pixels = std::atoi(argv[2]);
    if (!renderer.isValid() || pixels <= 0) {
        std::fprintf(stderr, "%s: cannot draw %s\n", argv[0], argv[1]);
        return EXIT_FAILURE;
    }
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    return image.save(QString::fromLocal8Bit(argv[3]), "PNG") ? EXIT_SUCCESS : EXIT_FAILURE;
}

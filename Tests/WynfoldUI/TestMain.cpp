// The views' tests run with a QApplication on the offscreen platform, inside its event loop: Qt
// hands a new application palette to the widgets only while the application runs.
#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    int status = 0;
    QTimer::singleShot(0, &application, [&] {
        status = RUN_ALL_TESTS();
        QApplication::exit(status);
    });
    QApplication::exec();
    return status;
}

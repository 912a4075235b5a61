#pragma once
// The one Qt application object of a test or benchmark program, made on
// first use and kept to the end: the windows of every test share it. The
// caller includes <QApplication> (or <QGuiApplication> for drawing alone).
class QApplication;

namespace kestrana::test {

template <class Application = QApplication>
Application& SharedApp(const char* programName) {
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(programName), nullptr};
    static Application* app = new Application(argc, argv);
    return *app;
}

}  // namespace kestrana::test

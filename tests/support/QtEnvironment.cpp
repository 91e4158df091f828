// The QApplication of a widget test program: made before the first test and destroyed after the
// last one, while Qt's own globals still exist (a function-static application would outlive them).
// Each case starts with no keyboard modifier held.

#include "tests/fw/QtApp.h"

#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A simulated key with modifiers leaves the application believing its modifiers held (the release
// of Shift carries Shift), and item views select by the modifiers they see: before each case a
// modifier key is released with none.
class ModifierRelease : public ::testing::EmptyTestEventListener {
    class KeySink : public QWidget {
        void keyReleaseEvent(QKeyEvent* event) override { event->accept(); }
    };

    void OnTestStart(const ::testing::TestInfo&) override
    {
        if (!QCoreApplication::instance() || QGuiApplication::keyboardModifiers() == Qt::NoModifier)
            return;
        KeySink sink;
        QTest::keyRelease(&sink, Qt::Key_Shift);
    }
};

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override { app_ = std::make_unique<QApplication>(argc_, argv_); }
    void TearDown() override { app_.reset(); }
    QApplication& App() { return *app_; }

private:
    int argc_ = 1;
    char name_[12] = "varnex-test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

// gtest takes ownership of the environment and the listener.
QtEnvironment* const kQtEnvironment =
    static_cast<QtEnvironment*>(::testing::AddGlobalTestEnvironment(std::make_unique<QtEnvironment>().release()));
const bool kModifierRelease = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(std::make_unique<ModifierRelease>().release());
    return true;
}();

} // namespace

namespace test {

QApplication& QtApp()
{
    return kQtEnvironment->App();
}

} // namespace test

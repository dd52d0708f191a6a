/*
 * Shared setup for the GUI tests. GuiFixture moves the working directory into its temporary
 * directory and routes messages to a recorder for as long as it lives. Helpers then open the main
 * window there, switch tool pages by real tab clicks and wait for queued node tables.
 */
#include "GuiTestSupport.h"

#include "app/TForm5.h"
#include "common/NodeTableWriter.h"

#include <QDir>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

QStringList RecordingMessages::takeAll()
{
    // Notices come before errors, and both lists are emptied, so each message is reported once.
    QStringList all = notices + errors;
    notices.clear();
    errors.clear();
    return all;
}

GuiFixture::GuiFixture()
{
    // The old directory is saved before switching, so the destructor can restore it after
    // detaching the sink.
    previousDir_ = QDir::currentPath();
    QDir::setCurrent(tempDir_.path());
    setMessageSink(&messages);
}

GuiFixture::~GuiFixture()
{
    setMessageSink(nullptr);
    QDir::setCurrent(previousDir_);
}

std::unique_ptr<TForm5> GuiFixture::openWindow()
{
    // The window gets the temporary directory as its program folder.
    auto window = std::make_unique<TForm5>(tempDir_.path());
    window->show();
    return window;
}

void showToolPage(TForm5& window, int index)
{
    QTabBar* tabs = window.toolPages()->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    // qFatal ends the whole test program if the click did not change the page.
    if (window.toolPages()->currentIndex() != index)
        qFatal("tool page %d did not show", index);
}

void finishNodeTables(TForm5& window)
{
    window.context().nodeTables().waitForAll();
}

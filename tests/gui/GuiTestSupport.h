#pragma once

#include "common/Messages.h"

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class TForm5;

// Records messages instead of showing boxes. Each test checks what it expects and calls
// takeAll(); anything left at the end of a test is an unexpected box and fails the test.
class RecordingMessages : public MessageSink {
public:
    void message(const QString& text) override { notices.append(text); }
    void error(const QString& text) override { errors.append(text); }
    QStringList takeAll();
    bool empty() const { return notices.isEmpty() && errors.isEmpty(); }

    QStringList notices;
    QStringList errors;
};

// A fresh temporary working directory per test (settings, lists, node tables, snapshots all
// land there) and a recording message sink.
class GuiFixture {
public:
    GuiFixture();
    ~GuiFixture();

    QString dir() const { return tempDir_.path(); }
    QString file(const QString& name) const { return tempDir_.filePath(name); }
    // Opens a main window in the temporary directory; the program folder is that directory too.
    std::unique_ptr<TForm5> openWindow();
    RecordingMessages messages;

private:
    QTemporaryDir tempDir_;
    QString previousDir_;
};

// Shows a tool page by clicking its tab (0 "波动法则" … 6 "轮中轮").
void showToolPage(TForm5& window, int index);

// Waits until the window has written the node tables its pages queued and shows any failure
// (the pages write them off the window's thread).
void finishNodeTables(TForm5& window);

// Finds a control by object name; a missing control ends the test program.
template <typename T>
T* child(QObject* root, const char* name)
{
    T* found = root->findChild<T*>(QString::fromUtf8(name));
    if (!found)
        qFatal("missing control %s", name);
    return found;
}

#pragma once

#include <QString>

class QWidget;

// Every message the user sees goes through here, so tests can record them instead of
// waiting on a modal box.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    // A modal notice captioned with the application title, one OK button ("请输入正确的价格").
    virtual void message(const QString& text) = 0;
    // The standard error box for conversion and file errors.
    virtual void error(const QString& text) = 0;
};

// The sink in use; a QMessageBox sink unless a test installed its own.
MessageSink& messages();
// Installs `sink` (not owned); nullptr restores the default boxes.
void setMessageSink(MessageSink* sink);

inline constexpr char16_t kAppTitle[] = u"星衡策 V2.2";

#pragma once

#include <QString>

#include <string_view>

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

// A text of the core in the user's language: a fixed Chinese message, a list item or a name,
// or one of the core's forms with values filled in ("假日文件第 3 行不是日期：x"). The texts and
// the forms, with %1, %2 … where the values go, are listed in Messages.cpp for the
// translation file. A filled-in text is matched against its form; the form is translated and
// the values, translated in turn where they are texts of the core, are put back in. Any other
// text comes back as it is.
QString coreText(const QString& text);
QString coreText(std::string_view text);
inline QString coreText(const char* text)
{
    return coreText(std::string_view(text));
}
inline QString coreText(const std::string& text)
{
    return coreText(std::string_view(text));
}

inline constexpr char16_t kAppTitle[] = u"星衡策 V2.2";

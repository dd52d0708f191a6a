#include "common/Messages.h"

#include <QApplication>
#include <QMessageBox>

namespace {

class BoxSink : public MessageSink {
public:
    void message(const QString& text) override { show(QMessageBox::NoIcon, text); }
    void error(const QString& text) override { show(QMessageBox::Critical, text); }

private:
    static void show(QMessageBox::Icon icon, const QString& text)
    {
        QMessageBox box(icon, QString::fromUtf16(kAppTitle), text, QMessageBox::Ok,
                        QApplication::activeWindow());
        box.exec();
    }
};

MessageSink* g_sink = nullptr;

}  // namespace

MessageSink& messages()
{
    static BoxSink boxes;
    return g_sink ? *g_sink : boxes;
}

void setMessageSink(MessageSink* sink)
{
    g_sink = sink;
}

#include "common/Messages.h"

#include <QApplication>
#include <QCoreApplication>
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

// The core refuses input with fixed Chinese texts (it links no Qt); they are listed here so the
// translation files carry them, and shown in the user's language below.
[[maybe_unused]] const char* const kCoreMessages[] = {
    QT_TRANSLATE_NOOP("xhc::messages", "请输入正确的价格"),
    QT_TRANSLATE_NOOP("xhc::messages", "请输入正确的时间间隔"),
    QT_TRANSLATE_NOOP("xhc::messages", "价格须大于0且小于1000000，请重新输入"),
    QT_TRANSLATE_NOOP("xhc::messages", "起始点位须大于0且小于1000000，请重新输入"),
    QT_TRANSLATE_NOOP("xhc::messages", "时间间隔须为1到999999之间的整数，请重新输入"),
    QT_TRANSLATE_NOOP("xhc::messages", "低点价格不能高于高点价格，请重新输入"),
    QT_TRANSLATE_NOOP("xhc::messages", "步长超出允许范围，请输入较小的步长"),
    QT_TRANSLATE_NOOP("xhc::messages", "请选择时间单位：分钟、小时、天、周、月或年"),
    QT_TRANSLATE_NOOP("xhc::messages", "时间间隔太大，四方形的时间将超过9999年，请输入较小的时间间隔"),
    QT_TRANSLATE_NOOP("xhc::messages", "部分节点晚于9999年12月31日，这些节点留空"),
};

QString translated(const QString& text)
{
    return QCoreApplication::translate("xhc::messages", text.toUtf8().constData());
}

// Every message passes here on its way to the boxes or a test's recorder.
class TranslatingSink : public MessageSink {
public:
    void message(const QString& text) override { target().message(translated(text)); }
    void error(const QString& text) override { target().error(translated(text)); }

private:
    static MessageSink& target()
    {
        static BoxSink boxes;
        return g_sink ? *g_sink : boxes;
    }
};

}  // namespace

MessageSink& messages()
{
    static TranslatingSink sink;
    return sink;
}

void setMessageSink(MessageSink* sink)
{
    g_sink = sink;
}

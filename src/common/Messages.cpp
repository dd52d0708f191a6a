/*
 * Routes every message the user sees through one translating sink, then on to a sink a test
 * installed or, by default, to modal QMessageBox boxes. messages() returns a single static
 * TranslatingSink, and each call first passes its text through translated(). translated() tries a
 * direct lookup in the core's context; failing that, it matches the text against patterns built
 * from the forms with %n placeholders. It then translates the matching form and fills the captured
 * values back in, each translated in turn. The only shared state is g_sink, which setMessageSink
 * writes and target() reads on every message.
 */
#include "common/Messages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStringList>

#include <vector>

namespace {

// The default sink, used while no test sink is installed; both kinds of text block in a modal box
// until the user presses OK.
class BoxSink : public MessageSink {
public:
    void message(const QString& text) override { show(QMessageBox::NoIcon, text); }
    void error(const QString& text) override { show(QMessageBox::Critical, text); }

private:
    // The title is translated in the "TForm5" context. The box's parent is whatever window is
    // active, which may be none.
    static void show(QMessageBox::Icon icon, const QString& text)
    {
        QMessageBox box(icon, QCoreApplication::translate("TForm5", "星衡策 V2.2"), text, QMessageBox::Ok,
                        QApplication::activeWindow());
        box.exec();
    }
};

// Not owned; null selects the BoxSink in target().
MessageSink* g_sink = nullptr;

// Must equal the literal used in every QT_TRANSLATE_NOOP entry below, because the lookups in
// translatedCoreText use this constant while the translation tools record entries under the
// literal.
constexpr char kCoreContext[] = "xhc::messages";

// The core (it links no Qt) writes its messages, list items and names in Chinese; they are
// listed here so that the translation file carries them.
[[maybe_unused]] const char* const kCoreTexts[] = {
    // Refusals of input.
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
    // Price files: why a line or record was skipped.
    QT_TRANSLATE_NOOP("xhc::messages", "文件中没有可用的行情数据"),
    QT_TRANSLATE_NOOP("xhc::messages", "列数不足"),
    QT_TRANSLATE_NOOP("xhc::messages", "日期无法识别"),
    QT_TRANSLATE_NOOP("xhc::messages", "时间无法识别"),
    QT_TRANSLATE_NOOP("xhc::messages", "价格不是数字"),
    QT_TRANSLATE_NOOP("xhc::messages", "成交量不是数字"),
    QT_TRANSLATE_NOOP("xhc::messages", "价格须大于零"),
    QT_TRANSLATE_NOOP("xhc::messages", "最高价低于最低价"),
    QT_TRANSLATE_NOOP("xhc::messages", "开盘价或收盘价在最高最低价之外"),
    QT_TRANSLATE_NOOP("xhc::messages", "记录不完整"),
    // The cycle circle's caption of its start.
    QT_TRANSLATE_NOOP("xhc::messages", "起始\r\n时间"),
    // List items: time units and the shapes of "受制约于".
    QT_TRANSLATE_NOOP("xhc::messages", "4分钟"),
    QT_TRANSLATE_NOOP("xhc::messages", "分钟"),
    QT_TRANSLATE_NOOP("xhc::messages", "小时"),
    QT_TRANSLATE_NOOP("xhc::messages", "天"),
    QT_TRANSLATE_NOOP("xhc::messages", "周"),
    QT_TRANSLATE_NOOP("xhc::messages", "月"),
    QT_TRANSLATE_NOOP("xhc::messages", "年"),
    QT_TRANSLATE_NOOP("xhc::messages", "无"),
    QT_TRANSLATE_NOOP("xhc::messages", "三角形"),
    QT_TRANSLATE_NOOP("xhc::messages", "四方形"),
    QT_TRANSLATE_NOOP("xhc::messages", "六角形"),
    QT_TRANSLATE_NOOP("xhc::messages", "七边形"),
    QT_TRANSLATE_NOOP("xhc::messages", "八边形"),
    QT_TRANSLATE_NOOP("xhc::messages", "九边形"),
    // The methods of the price chart and the kinds of its table.
    QT_TRANSLATE_NOOP("xhc::messages", "比例"),
    QT_TRANSLATE_NOOP("xhc::messages", "四方"),
    QT_TRANSLATE_NOOP("xhc::messages", "九九"),
    QT_TRANSLATE_NOOP("xhc::messages", "周期圆"),
    QT_TRANSLATE_NOOP("xhc::messages", "时间四方"),
    QT_TRANSLATE_NOOP("xhc::messages", "时间九九"),
    QT_TRANSLATE_NOOP("xhc::messages", "节气"),
    // The titles of result tables.
    QT_TRANSLATE_NOOP("xhc::messages", "波动法则 低点"),
    QT_TRANSLATE_NOOP("xhc::messages", "波动法则 高点"),
    QT_TRANSLATE_NOOP("xhc::messages", "波动法则 回撤"),
    QT_TRANSLATE_NOOP("xhc::messages", "循环圆"),
    QT_TRANSLATE_NOOP("xhc::messages", "价格四方形"),
    QT_TRANSLATE_NOOP("xhc::messages", "时间四方形"),
    QT_TRANSLATE_NOOP("xhc::messages", "价格九九格"),
    QT_TRANSLATE_NOOP("xhc::messages", "时间九九格"),
    QT_TRANSLATE_NOOP("xhc::messages", "价格矩阵"),
    QT_TRANSLATE_NOOP("xhc::messages", "时间矩阵"),
    QT_TRANSLATE_NOOP("xhc::messages", "时间六角形"),
    QT_TRANSLATE_NOOP("xhc::messages", "时间价位六角形"),
    QT_TRANSLATE_NOOP("xhc::messages", "轮中轮"),
    QT_TRANSLATE_NOOP("xhc::messages", "K线图共振"),
    QT_TRANSLATE_NOOP("xhc::messages", "转折点"),
    // The solar terms.
    QT_TRANSLATE_NOOP("xhc::messages", "小寒"),
    QT_TRANSLATE_NOOP("xhc::messages", "大寒"),
    QT_TRANSLATE_NOOP("xhc::messages", "立春"),
    QT_TRANSLATE_NOOP("xhc::messages", "雨水"),
    QT_TRANSLATE_NOOP("xhc::messages", "惊蛰"),
    QT_TRANSLATE_NOOP("xhc::messages", "春分"),
    QT_TRANSLATE_NOOP("xhc::messages", "清明"),
    QT_TRANSLATE_NOOP("xhc::messages", "谷雨"),
    QT_TRANSLATE_NOOP("xhc::messages", "立夏"),
    QT_TRANSLATE_NOOP("xhc::messages", "小满"),
    QT_TRANSLATE_NOOP("xhc::messages", "芒种"),
    QT_TRANSLATE_NOOP("xhc::messages", "夏至"),
    QT_TRANSLATE_NOOP("xhc::messages", "小暑"),
    QT_TRANSLATE_NOOP("xhc::messages", "大暑"),
    QT_TRANSLATE_NOOP("xhc::messages", "立秋"),
    QT_TRANSLATE_NOOP("xhc::messages", "处暑"),
    QT_TRANSLATE_NOOP("xhc::messages", "白露"),
    QT_TRANSLATE_NOOP("xhc::messages", "秋分"),
    QT_TRANSLATE_NOOP("xhc::messages", "寒露"),
    QT_TRANSLATE_NOOP("xhc::messages", "霜降"),
    QT_TRANSLATE_NOOP("xhc::messages", "立冬"),
    QT_TRANSLATE_NOOP("xhc::messages", "小雪"),
    QT_TRANSLATE_NOOP("xhc::messages", "大雪"),
    QT_TRANSLATE_NOOP("xhc::messages", "冬至"),
};

// The core's texts with values filled in; %1, %2 … stand for the values.
const char* const kCoreForms[] = {
    QT_TRANSLATE_NOOP("xhc::messages", "假日文件第 %1 行不是日期：%2"),
    QT_TRANSLATE_NOOP("xhc::messages", "文件中没有可用的行情数据：%1"),
    QT_TRANSLATE_NOOP("xhc::messages", "第 %1 行：%2"),
    QT_TRANSLATE_NOOP("xhc::messages", "第 %1 条记录：%2"),
    QT_TRANSLATE_NOOP("xhc::messages", "跳过 %1 行无法读取的数据，第一处：%2"),
    QT_TRANSLATE_NOOP("xhc::messages", "节气年份须在 %1 至 %2 之间"),
    QT_TRANSLATE_NOOP("xhc::messages", "无法读取文件 \"%1\"：%2"),
    QT_TRANSLATE_NOOP("xhc::messages", "无法创建文件 \"%1\"：%2"),
    QT_TRANSLATE_NOOP("xhc::messages", "无法写入文件 \"%1\"：%2"),
    QT_TRANSLATE_NOOP("xhc::messages", "无法读取文件 \"%1\""),
    QT_TRANSLATE_NOOP("xhc::messages", "无法创建文件 \"%1\""),
    QT_TRANSLATE_NOOP("xhc::messages", "无法写入文件 \"%1\""),
    QT_TRANSLATE_NOOP("xhc::messages", "Cannot open file \"%1\". 文件编码无法识别"),
    // The reasons of failed file operations, each followed by the system's own text.
    QT_TRANSLATE_NOOP("xhc::messages", "磁盘空间不足 (%1)"),
    QT_TRANSLATE_NOOP("xhc::messages", "超出磁盘配额 (%1)"),
    QT_TRANSLATE_NOOP("xhc::messages", "没有权限 (%1)"),
    QT_TRANSLATE_NOOP("xhc::messages", "不允许的操作 (%1)"),
    QT_TRANSLATE_NOOP("xhc::messages", "只读文件系统 (%1)"),
    QT_TRANSLATE_NOOP("xhc::messages", "这是一个文件夹 (%1)"),
    QT_TRANSLATE_NOOP("xhc::messages", "路径中有一项不是文件夹 (%1)"),
    QT_TRANSLATE_NOOP("xhc::messages", "文件或文件夹不存在 (%1)"),
    QT_TRANSLATE_NOOP("xhc::messages", "输入/输出错误 (%1)"),
    QT_TRANSLATE_NOOP("xhc::messages", "文件过大 (%1)"),
    QT_TRANSLATE_NOOP("xhc::messages", "文件名过长 (%1)"),
    QT_TRANSLATE_NOOP("xhc::messages", "符号链接层数过多 (%1)"),
    QT_TRANSLATE_NOOP("xhc::messages", "命名管道没有读取方 (%1)"),
    QT_TRANSLATE_NOOP("xhc::messages", "不是普通文件 (%1)"),
    QT_TRANSLATE_NOOP("xhc::messages", "设备或资源忙 (%1)"),
    QT_TRANSLATE_NOOP("xhc::messages", "文件正被执行 (%1)"),
    QT_TRANSLATE_NOOP("xhc::messages", "打开的文件过多 (%1)"),
    QT_TRANSLATE_NOOP("xhc::messages", "管道已断开 (%1)"),
    QT_TRANSLATE_NOOP("xhc::messages", "文件编码无法识别 (%1)"),
};

// source stays untranslated because it is the key passed to translate(); match is the form turned
// into an anchored pattern with one capture per placeholder.
struct CoreForm {
    const char* source;
    QRegularExpression match;
};

// Each form as a pattern that takes its values apart, built once.
const std::vector<CoreForm>& coreForms()
{
    // Built on first use; initialising a static local runs once, even if several threads reach it.
    static const std::vector<CoreForm> forms = [] {
        static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
        std::vector<CoreForm> built;
        for (const char* source : kCoreForms) {
            const QString form = QString::fromUtf8(source);
            QString pattern = QStringLiteral("^");
            qsizetype from = 0;
            for (auto it = placeholder.globalMatch(form); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                // Text between placeholders is escaped so it matches literally, and each %n
                // becomes a lazy group; for the form "第 %1 行：%2", the text "第 3 行：x" yields
                // captures "3" and "x".
                pattern += QRegularExpression::escape(form.mid(from, m.capturedStart() - from));
                pattern += QStringLiteral("(.*?)");
                from = m.capturedEnd();
            }
            // The closing $ makes the last lazy group run to the end of the text.
            // DotMatchesEverything lets a value hold line breaks.
            pattern += QRegularExpression::escape(form.mid(from)) + QStringLiteral("$");
            built.push_back({source, QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption)});
        }
        return built;
    }();
    return forms;
}

// Puts values[n - 1] where %n stands; a translation may leave a value out or reorder them.
QString fillIn(const QString& form, const QStringList& values)
{
    // Walks the form once, copying characters and replacing each %n with values[n - 1]; with
    // values {a, b}, the form "%2-%1" gives "b-a".
    QString out;
    for (qsizetype i = 0; i < form.size(); ++i) {
        const QChar c = form[i];
        if (c == QLatin1Char('%') && i + 1 < form.size() && form[i + 1] >= QLatin1Char('1') &&
            form[i + 1] <= QLatin1Char('9')) {
            // '1' maps to index 0, so %1 takes values[0].
            const qsizetype n = form[i + 1].unicode() - '1';
            // A %n with no matching value is copied unchanged, percent sign and digit both.
            if (n < values.size()) {
                out += values[n];
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// QCoreApplication::translate returns its source unchanged when it has no translation, so a result
// that differs from the text means a direct hit. A depth above 3 stops the recursion into captured
// values, and the plain lookup result is returned there.
QString translatedCoreText(const QString& text, int depth)
{
    const QByteArray source = text.toUtf8();
    const QString fixed = QCoreApplication::translate(kCoreContext, source.constData());
    if (fixed != text || depth > 3)
        return fixed;
    // The first form in kCoreForms order whose pattern matches the whole text wins; a text that
    // matches no form comes back unchanged.
    for (const CoreForm& form : coreForms()) {
        const QRegularExpressionMatch m = form.match.match(text);
        if (!m.hasMatch())
            continue;
        QStringList values;
        // Capture i is the i-th placeholder as it appears in the source form. In the listed forms
        // %1 comes before %2, so capture i fills %i. Each value is translated too, since it may be
        // a fixed core text or a filled-in form itself.
        for (int i = 1; i <= m.lastCapturedIndex(); ++i)
            values << translatedCoreText(m.captured(i), depth + 1);
        // The untranslated source is the lookup key. The translated form may reorder the
        // placeholders, which fillIn honours.
        return fillIn(QCoreApplication::translate(kCoreContext, form.source), values);
    }
    return text;
}

QString translated(const QString& text)
{
    return translatedCoreText(text, 0);
}

// Every message passes here on its way to the boxes or a test's recorder.
class TranslatingSink : public MessageSink {
public:
    // Translation happens before delegation, so a test's recorder sees the same text a box would
    // show.
    void message(const QString& text) override { target().message(translated(text)); }
    void error(const QString& text) override { target().error(translated(text)); }

private:
    // Read on every call, so setMessageSink takes effect with the very next message; the BoxSink
    // is created on first use.
    static MessageSink& target()
    {
        static BoxSink boxes;
        return g_sink ? *g_sink : boxes;
    }
};

}  // namespace

// A single static sink shared by every caller; it never changes, only its target does.
MessageSink& messages()
{
    static TranslatingSink sink;
    return sink;
}

// The caller keeps the sink alive while it is installed.
void setMessageSink(MessageSink* sink)
{
    g_sink = sink;
}

QString coreText(const QString& text)
{
    return translated(text);
}

QString coreText(std::string_view text)
{
    // The explicit size means the view need not end in a null character.
    return translated(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

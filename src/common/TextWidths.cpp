#include "common/TextWidths.h"

#include <QFontMetricsF>
#include <QGuiApplication>

#include <cmath>
#include <map>
#include <memory>

TextWidths::TextWidths(const QFont& font) : metrics_(font), height_(metrics_.height())
{
    const QFontMetricsF exact(font);
    for (int d = 0; d < 10; ++d)
        digits_[static_cast<std::size_t>(d)] =
            exact.horizontalAdvance(QString(QChar(u'0' + d)));
    digitsAdd_ = true;
    for (int a = 0; a < 10 && digitsAdd_; ++a)
        for (int b = 0; b < 10 && digitsAdd_; ++b) {
            const QChar pair[2] = {QChar(u'0' + a), QChar(u'0' + b)};
            digitsAdd_ = exact.horizontalAdvance(QString(pair, 2)) ==
                         digits_[static_cast<std::size_t>(a)] + digits_[static_cast<std::size_t>(b)];
        }
}

int TextWidths::width(std::string_view utf8)
{
    if (utf8.empty())
        return 0;
    if (!digitsAdd_)
        return measured(utf8);
    // Advances are multiples of 1/64 pixel, so the sum is exact; the layout rounds its total
    // half up, as here.
    double sum = 0;
    for (const char c : utf8) {
        if (c < '0' || c > '9')
            return measured(utf8);
        sum += digits_[static_cast<std::size_t>(c - '0')];
    }
    return static_cast<int>(std::floor(sum + 0.5));
}

int TextWidths::measured(std::string_view utf8)
{
    if (auto it = texts_.find(utf8); it != texts_.end())
        return it->second;
    // Bounded: chart captions are few, but nothing stops a caller from measuring many.
    if (texts_.size() > 4096)
        texts_.clear();
    const int w = metrics_.horizontalAdvance(
        QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    texts_.emplace(std::string(utf8), w);
    return w;
}

namespace {

std::map<QString, std::unique_ptr<TextWidths>>& registry()
{
    static std::map<QString, std::unique_ptr<TextWidths>> fonts;
    return fonts;
}

void forgetFonts()
{
    registry().clear();
}

}  // namespace

TextWidths& TextWidths::of(const QFont& font)
{
    // Fonts must not outlive the application: the widths go with it, and with a change of the
    // fonts on offer.
    static const bool watched = [] {
        qAddPostRoutine(forgetFonts);
        if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QObject::connect(app, &QGuiApplication::fontDatabaseChanged, app, forgetFonts);
        return true;
    }();
    (void)watched;
    auto& fonts = registry();
    const QString key = font.key() + u'|' + font.families().join(u',');
    auto it = fonts.find(key);
    if (it == fonts.end())
        it = fonts.emplace(key, std::make_unique<TextWidths>(font)).first;
    return *it->second;
}

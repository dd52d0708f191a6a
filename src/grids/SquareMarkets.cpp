/*
 * Gives a square page a market box over the kSquareMarkets files. It binds the six stored keys to
 * the page's edits, unit box and pickers, fixes the order in which loading fills them, and makes
 * each computation store the inputs first.
 */
#include "grids/SquareMarkets.h"

#include "common/QtHelpers.h"
#include "grids/MarketBox.h"
#include "grids/SquarePage.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>

MarketBox* attachSquareMarkets(SquarePage* page)
{
    // The box's popup menu is named "pm1" and its delete item "N1"; the page is the parent and
    // owns it.
    auto* markets = new MarketBox(
        xhc::kSquareMarkets,
        {page->marketBox(), page->marketNameEdit(), page->addMarketButton(), "pm1", "N1"}, page);
    auto bindEdit = [markets](std::string_view suffix, QLineEdit* edit) {
        markets->bind(
            suffix, [edit] { return edit->text(); },
            [edit](const QString& v) { edit->setText(v); });
    };
    // Setting the start price also shows it in the centre cell, as typing does.
    bindEdit("点位", page->startPriceEdit());
    bindEdit("步长", page->stepEdit());
    bindEdit("间隔", page->intervalEdit());
    QComboBox* unit = page->unitBox();
    markets->bind(
        "单位", [unit] { return listSource(unit); },
        [unit](const QString& v) { showListSource(unit, v); });
    markets->bind(
        "起点date",
        [page] {
            // The date is stored as text through formatStoredDate; when the text does not parse,
            // parseStoredDate's throw ends the loading.
            return qs(xhc::formatStoredDate(toDateTime(page->startDatePicker()->dateTime())));
        },
        [page](const QString& v) {
            const xhc::CivilDate d = xhc::parseStoredDate(ss(v));
            page->setStartDate(QDate(d.year, d.month, d.day));
        });
    markets->bind(
        "起点time",
        [page] {
            return qs(xhc::formatStoredTime(toDateTime(page->startTimePicker()->dateTime())));
        },
        [page](const QString& v) {
            const xhc::TimeOfDay t = xhc::parseStoredTime(ss(v));
            page->setStartTime(QTime(t.hour, t.minute, t.second));
        });
    // loadParams fills only the keys listed here, in this order. The loop stops at the first
    // throw, so a bad stored time leaves the date as it was.
    markets->setLoadOrder({"点位", "步长", "间隔", "单位", "起点time", "起点date"});
    // When storeParams returns false, both computations return before touching any cell.
    page->beforeCompute = [markets] { return markets->storeParams(); };
    return markets;
}

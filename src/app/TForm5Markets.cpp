#include "app/TForm5.h"

#include "grids/Grid9Page.h"
#include "grids/MarketBox.h"
#include "grids/SquarePage.h"

// The market boxes in the order their lists are read and written: the square's, then the
// 9x9 price grid's, then the 9x9 time grid's.
static std::vector<MarketBox*> marketBoxes(SquarePage* square, Grid9Page* grid9)
{
    return {square->markets(), grid9->priceMarkets(), grid9->timeMarkets()};
}

void TForm5::loadMarketLists()
{
    for (MarketBox* box : marketBoxes(squarePage_, grid9Page_))
        box->loadList();
}

void TForm5::saveMarketLists()
{
    for (MarketBox* box : marketBoxes(squarePage_, grid9Page_))
        box->saveList();
}

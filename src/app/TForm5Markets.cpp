#include "app/TForm5.h"

void TForm5::loadMarketLists()
{
}

void TForm5::saveMarketLists()
{
}

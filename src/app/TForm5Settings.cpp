#include "app/TForm5.h"

void TForm5::LoadSettings()
{
}

void TForm5::SaveSettings()
{
}

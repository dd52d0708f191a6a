#pragma once

// The window paints its own light colours (money-green pages, grey panels, yellow and white
// cells) and sets a text colour only where it means one. Under a dark desktop theme the
// theme's light text would land on those light backgrounds, so the window keeps the Fusion
// style and a light palette of its own everywhere, dialogs and tooltips included, whatever the
// theme is and even when the theme changes while it runs.
void useOwnLightStyle();

#pragma once

// Window positions are kept in twips: 1440 per inch, so 1440 / logical DPI of the primary screen per
// pixel (15 at 96 DPI).
double twipsPerPixel();

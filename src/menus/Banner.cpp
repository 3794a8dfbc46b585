#include "menus/Banner.h"

namespace menus {
void HideBanner() {}
}

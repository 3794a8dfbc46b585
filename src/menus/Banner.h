#pragma once
// Hides the ad banner through the ads manager; safe after the manager's scene has gone, and
// skipped while no manager has registered since the program started.
namespace menus {
void HideBanner();
}

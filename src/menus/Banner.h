#pragma once
// Hides the ad banner through the ads manager; does nothing while no manager exists.
namespace menus {
void HideBanner();
}

#pragma once
// The settings of the test-mode services (adverts and store), declared together. The services
// declare them when they are made; a program declares them before it reads settings.ini.
namespace platform {
void DeclareServiceSettings();
}

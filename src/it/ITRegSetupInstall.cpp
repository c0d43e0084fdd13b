/*
 * Loads all three sections of the setup from setup.ini, named without a folder, by running
 * Serialize with store mode off.
 */
#include <it/ITRegSetupInstall.h>

#include <base/Exception.h>

void ITRegSetupInstall::RI(ITRegSetup& setup)
{
    try {
        ITRegSetupInstall store;
        store.SetStoreMode(false);
        store.Open("setup.ini");
        setup.prog.Serialize(store);
        setup.uninstall.Serialize(store);
        setup.install.Serialize(store);
    }
    LUMO_CATCH_ALL_RAISE(EK_EXTERNAL, "ITRegSetupInstall::RI")
}

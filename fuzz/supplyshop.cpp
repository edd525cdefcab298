// The supply shop's stock file "shop_data.txt" as the shop loads it: framed, scrambled JSON. A
// damaged file only means a new stock, so loading never throws; a stock that reads must write again.
#include "FuzzInput.h"

#include "economy/SupplyKeeper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!fuzz::PutSaveFile(SupplyKeeper::kFileName, data, size))
        return 0;
    SupplyKeeper keeper;
    if (keeper.LoadSupplyShop())
        SupplyKeeper::FromJson(keeper.ToJson());
    return 0;
}

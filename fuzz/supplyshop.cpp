// The supply shop's stock file "shop_data.txt" as the shop loads it: framed, scrambled JSON. A
// damaged file only means a new stock, so loading never throws; a stock that reads must write again.
#include "FuzzInput.h"

#include "core/Static.h"
#include "economy/SupplyKeeper.h"

#include "engine/formats/Nrbf.h"
#include "engine/io/Device.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool pointed = [] {
        engine::Device::SetPersistentDataPath(fuzz::Scratch() + "persistent");
        return true;
    }();
    (void)pointed;
    if (size == 0)
        return 0;
    std::string_view rest = fuzz::Text(data + 1, size - 1);
    fuzz::Put(Static::strPathSavedData() + SupplyKeeper::kFileName,
              (data[0] & 1) ? std::string(rest) : engine::Nrbf::WriteString(rest));
    SupplyKeeper keeper;
    if (keeper.LoadSupplyShop())
        SupplyKeeper::FromJson(keeper.ToJson());
    return 0;
}

// The local game server's request reader: any body must get one reply map with a status, and nothing
// may throw, crash or hang. Every type, the admin ones included, is served, with its store in memory.
#include "FuzzInput.h"

#include "GameServerHandler.h"
#include "GameServerStore.h"
#include "online/records/SyncDataRecords.h"

#include "engine/formats/MsgPackRecord.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static GameServerStore store(":memory:");
    static GameServerHandler handler(store, true);
    std::string reply = handler.Handle(fuzz::Text(data, size));
    auto response =
        engine::MsgPackRecord::Decode<SyncData::BaseResponse>(reply, engine::MsgPackRecord::Missing::Refuse);
    if (!response)
        std::abort();
    return 0;
}

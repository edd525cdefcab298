#pragma once

#include <string>

// One row of the country table "dataFlag": the name as shown and the code as the flag sprites spell it.
struct CodeInfo {
    std::string name;
    std::string code;
};

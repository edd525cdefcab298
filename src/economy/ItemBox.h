#pragma once

// One item of the prize wheel: the index of its picture and its amount.
struct ItemBox {
    ItemBox() = default;
    ItemBox(int id, int sum) : id(id), sum(sum) {}
    int id = 0;
    int sum = 0;
};

/*
 * Switches one item row between unselected and selected with a count: a click on an unselected row
 * takes the typed count, a click on a selected one clears it.
 */
#include "online/giftcodes/TestItSelect.h"

#include "engine/gui/InputField.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"

#include <charconv>

void TestItSelect::ShowMark(bool shown) {
    if (transform()->childCount() > 0)
        transform()->GetChild(0)->gameObject()->SetActive(shown);
}

void TestItSelect::ChangeSelect(bool sl) {
    isSelect = sl;
    inputSumItem->setText("");
    sumItem = 0;
    lbSumItem->setText("0");
    ShowMark(sl);
}

void TestItSelect::SelectOnclick() {
    if (isSelect) {
        ChangeSelect(false);
        return;
    }
    std::string digits;
    // Keeping the digits alone turns "-1a2" into 12, so no sign reaches the parser.
    for (char c : inputSumItem->text())
        if (c >= '0' && c <= '9')
            digits += c;
    int count = 0;
    // A count too large for a whole number is no count at all.
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    // "007" gives 7, while "0" or an empty field leaves the row unselected.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || count == 0)
        return;
    sumItem = count;
    lbSumItem->setText(std::to_string(count));
    isSelect = true;
    ShowMark(true);
}

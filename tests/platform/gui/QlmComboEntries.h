#pragma once
// The entries of a combo box: their texts, and choosing one with the keys.
#include <string>
#include <vector>

class CComboBox;

// The texts of the entries, in list order.
std::vector<std::string> QlmComboEntries(const CComboBox& combo);

// Makes entry `index` current as the user does, with Home and then the down
// arrow on the focused list, so that the box sends its selection change.
void QlmChooseComboEntry(CComboBox& combo, int index);

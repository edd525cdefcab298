/*
 * Keeps a copy of the saved player name and settles the name field when LockInput is called with
 * it. The copy is read on Awake and on each enable.
 */
#include "online/profiles/EditTextPlayerNameController.h"

#include "data/GameData.h"

#include "engine/gui/InputField.h"
#include "engine/io/Log.h"

void EditTextPlayerNameController::Awake() {
    ReadName();
}

void EditTextPlayerNameController::OnEnable() {
    ReadName();
}

void EditTextPlayerNameController::ReadName() {
    GameData* registry = GameData::Instance();
    // Without a save the earlier copy stays.
    if (registry && registry->dataKeeper)
        playerNameDataKeeper = registry->dataKeeper->GetPlayerFbName();
}

void EditTextPlayerNameController::LockInput(engine::InputField* input) {
    if (!input)
        return;
    GameData* registry = GameData::Instance();
    // With no save to write to, typed text is also replaced by the copy.
    if (!input->text().empty() && registry && registry->dataKeeper) {
        registry->dataKeeper->SetPlayerFbName(input->text());
        engine::Log::Info("Text has been entered");
    } else {
        input->setText(playerNameDataKeeper);
    }
}

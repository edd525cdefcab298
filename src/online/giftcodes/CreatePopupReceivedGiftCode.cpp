/*
 * Removes an open result popup at once, even when the new content is empty, then hands the content
 * to the new popup's controller.
 */
#include "online/giftcodes/CreatePopupReceivedGiftCode.h"

#include "online/giftcodes/PopupReceivedGiftCodeController.h"

void CreatePopupReceivedGiftCode::Init(const std::string& data) {
    if (m_Object)
        engine::DestroyImmediate(m_Object.get());
    if (data.empty())
        return;
    if (engine::GameObject* popup = OpenUnderUICanvas(kTemplate))
        if (auto* controller = popup->GetComponent<PopupReceivedGiftCodeController>())
            controller->AddItem(data);
}

#pragma once

#include "core/ui/CreateInstance.h"

// The overlay that covers the screen while a server request runs. Opening one destroys the old one.
class CreateLoading : public CreateInstance<CreateLoading> {
public:
    static constexpr const char* kTemplate = "UI/Loading/Loading";

    void Init() { Open(-1); }
    void InitTimeOut(float timeOut) { Open(timeOut); }
    void Close();
    bool IsShowing() const { return static_cast<bool>(m_Object); }

private:
    void Open(float timeOut);
};

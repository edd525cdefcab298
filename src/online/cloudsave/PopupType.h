#pragma once

// The plain dialog's buttons: OK alone, or OK and cancel.
enum class PopupType { Inform = 0, Confirm = 1 };

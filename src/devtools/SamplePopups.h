#pragma once

// The templates of the plug-in framework's sample popups, joined to its popup manager's list.
void RegisterSamplePopups();

#pragma once
// Component check at start: writes LADEFEHLER.LOG in the program folder and returns true
// when everything the program needs at run time is present and recent enough.
bool SevTools_pruefen();

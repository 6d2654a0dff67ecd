#pragma once
// Kept for code written against the former name: the progress type lives in platform/progress.h
// (Fortschritt, meldeFortschritt). Include that header in new code.
#include "platform/progress.h"

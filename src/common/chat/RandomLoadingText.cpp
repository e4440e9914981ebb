/*
 * Picks one of two localized loading texts at random, anew on each call.
 */
#include "common/chat/RandomLoadingText.h"

#include "common/LocalizedText.h"
#include "utils/RandomIndex.h"

QString randomLoadingText()
{
    const QString texts[] = {LocalizedText::Loading::onIt(), LocalizedText::Loading::workingOnIt()};
    // Keep this count equal to the array's length when adding texts.
    return texts[randomIndex(2)];
}

// The renderer table: the lecture forms and the engineered forms.
#include "render/render.h"
#include "render/rychle.h"

const renderery renderery_vyklad = {"lecture", zbuf, vid2};
const renderery renderery_rychle = {"fast", zbufRychle, vid2Rychle};

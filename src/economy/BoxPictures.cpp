/*
 * Picks both sprites by the box type's number, which is checked first because it indexes two
 * arrays of kBoxTypeCount entries.
 */
#include "economy/BoxPictures.h"

#include "engine/gui/Image.h"

void BoxPictures::ChangeViewBox(BOX_TYPE type, engine::Image* imgBox, engine::Image* imgFace,
                                engine::Image* imgFaceVariable) const {
    int i = static_cast<int>(type);
    if (i < 0 || i >= kBoxTypeCount)
        return;
    if (imgBox)
        imgBox->setSprite(box[i]);
    // Either face image may be null and is then skipped.
    for (engine::Image* image : {imgFace, imgFaceVariable})
        if (image)
            image->setSprite(face[i]);
}

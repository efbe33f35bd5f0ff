#pragma once

class KData;

namespace Zymora {

// The validator (status-icon signature, see ZymoraValidators.h) of the
// recipe's two tun fields, whichever it is attached to: the volume the mash
// needs below -0.01 is an error, and so is a mash that needs more than the
// equipment's tun holds. A field that is no double is ok.
int CheckTunVolume(KData& recipe, int fieldId, int& messageId);

}  // namespace Zymora

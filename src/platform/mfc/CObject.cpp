// The run-time class of CObject, the root every IsKindOf walk ends at.
#include <mfc/CObject.h>

const CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), nullptr};

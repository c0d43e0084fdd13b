// CLumoCtlColors: the colours a control window of the skin asks its frame
// for (indices into the skin's color and brush tables; -1 when not set).
// A skin window type that hosts a control derives from it as well; the
// frame answers the control's colour request from these values.
#pragma once

class CLumoCtlColors {
public:
    virtual ~CLumoCtlColors() = default;

    int m_nCtlTextColor = -1;
    int m_nCtlBackColor = -1;
    int m_nCtlBackBrush = -1;
};

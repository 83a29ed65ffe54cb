#pragma once
// K37_DHWZ: masked texts from dialog 253, dragged into place one after another on the label layer.
void cmdMaskedText();

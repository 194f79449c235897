// Material pintado do pântano, uma face. O corpo fica em _pintura.glsl.
#pragma tipo espacial
#incluir "_pintura.glsl"

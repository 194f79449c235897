// Material pintado do pântano nas duas faces (musgo pendurado e pano são folhas finas).
#pragma tipo espacial
#pragma modo duas_faces
#incluir "_pintura.glsl"
